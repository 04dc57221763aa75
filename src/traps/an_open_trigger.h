#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by a door opening: it fires the trap at link whatever flags bit 2 says, and the trigger at
// next unless that is a close trigger.
class an_open_trigger : public trigger_base {
public:
    bool Activate(engine::SceneObject* src) override;
    void PostActivate(engine::SceneObject* src) override;
};

} // namespace Hollowmark
