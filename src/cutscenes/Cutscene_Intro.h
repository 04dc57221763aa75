#pragma once

#include "cutscenes/Cutscene.h"

namespace Hollowmark {

// The introduction: when it ends, play returns to the title menu's buttons.
class Cutscene_Intro : public Cutscene {
public:
    const char* Name() const override { return "Cutscene_Intro"; }
    void End() override;
};

} // namespace Hollowmark
