#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of everything the player wears or wields; it has no rules of its own yet and acts as its base class.
class Equipment : public object_base {
public:
    // The condition picture follows the quality.
    virtual void UpdateQuality() {}
    // The typed yes or no of the anvil question; it repairs nothing yet.
    virtual void OnSubmitPickup(const std::string& /*answer*/) {}
};

} // namespace Hollowmark
