#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger that fires its trap every interval x TimerRate seconds of game time while timers are enabled.
class a_timer_trigger : public trigger_base {
public:
    float traptime = 0.0f; // seconds since the last firing
    float interval = 1.0f;

    void Start() override;
    void Update() override;
    // Fires the trap at link whatever flags bit 2 says (nothing in the editor), then PostActivate.
    bool Activate(engine::SceneObject* src) override;
};

} // namespace Hollowmark
