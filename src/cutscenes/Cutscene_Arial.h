#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// A GK1 story scene of two pictures and four subtitles.
class Cutscene_Arial : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
