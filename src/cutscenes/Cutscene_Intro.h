#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The GK1 introduction: 24 pictures, 41 voice clips, each with its subtitle.
class Cutscene_Intro : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
