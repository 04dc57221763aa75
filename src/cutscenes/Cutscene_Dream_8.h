#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// Dream 8 of GK1's sleep: three pictures and their subtitles.
class Cutscene_Dream_8 : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
