#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// Dream 4 of GK1's sleep: three pictures and their subtitles.
class Cutscene_Dream_4 : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
