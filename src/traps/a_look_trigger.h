#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by looking at the object that links to it. With zpos 1 or more the player's Search skill
// plus a roll of 0 to 15 must beat zpos.
class a_look_trigger : public trigger_base {
public:
    bool Activate(engine::SceneObject* src) override;
    // Fires without the roll (the reveal spell).
    bool ForceActivate(engine::SceneObject* src);
};

} // namespace Hollowmark
