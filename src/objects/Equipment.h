#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of everything the player wears or wields; it acts as its base class until its own rules are written.
class Equipment : public object_base {
public:
    // The condition picture follows the quality.
    virtual void UpdateQuality() {}
};

} // namespace Hollowmark
