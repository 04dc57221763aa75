#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by a scheduled event naming its tile; it always fires with itself as the source.
class a_scheduled_trigger : public trigger_base {
public:
    bool Activate(engine::SceneObject* src) override;
};

} // namespace Hollowmark
