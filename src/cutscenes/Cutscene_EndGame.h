#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The GK1 ending. It starts with the player at the world origin and the end-game music wanted,
// and returns to the title menu.
class Cutscene_EndGame : public Cuts {
public:
    void Awake() override;
    void PreCutsceneEvent() override;
    void PostCutSceneEvent() override;
};

} // namespace Hollowmark
