#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// Dream 3 of GK1's sleep: three pictures and their subtitles.
class Cutscene_Dream_3 : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
