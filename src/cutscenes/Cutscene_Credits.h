#pragma once

#include "cutscenes/Cutscene.h"

namespace Hollowmark {

// The credits: when they end, play returns to the title menu's buttons.
class Cutscene_Credits : public Cutscene {
public:
    const char* Name() const override { return "Cutscene_Credits"; }
    void End() override;
};

} // namespace Hollowmark
