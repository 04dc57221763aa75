#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The credits: one picture for 42 seconds.
class Cutscene_Credits : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
