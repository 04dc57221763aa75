#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// A GK1 story scene of four pictures and fifteen subtitles.
class Cutscene_Tyrvald : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
