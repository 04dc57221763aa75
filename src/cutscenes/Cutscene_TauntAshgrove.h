#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The GK2 castle's taunt: one picture for 12 seconds with four subtitles.
class Cutscene_TauntAshgrove : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
