#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The start-up stills over the title screen, per game; the title menu follows, run out or skipped.
class Cutscene_Splash : public Cuts {
public:
    void Awake() override;
    void PostCutSceneEvent() override;
};

} // namespace Hollowmark
