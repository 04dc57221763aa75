#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by using the object that links to it.
class a_use_trigger : public trigger_base {
public:
    using trigger_base::Activate;
    // Wall buttons: fires the object at link (mode true, or next 0) or at next, a trap whatever flags bit 2 says,
    // a trigger with this trigger as its source; then PostActivate; true.
    bool Activate(engine::SceneObject* src, bool mode);
};

} // namespace Hollowmark
