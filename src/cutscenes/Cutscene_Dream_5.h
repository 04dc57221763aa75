#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// Dream 5 of GK1's sleep: three pictures and their subtitles.
class Cutscene_Dream_5 : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
