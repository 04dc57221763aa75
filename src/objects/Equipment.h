#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of everything the player wears or wields; it has no rules of its own yet and acts as its base class.
class Equipment : public object_base {
public:
    // The condition picture follows the quality.
    virtual void UpdateQuality() {}
    // Wear lowers the quality; the destroyed form and the player's messages are not made yet.
    virtual void SelfDamage(int16_t damage) { quality(static_cast<int16_t>(quality() - damage)); }
    virtual int16_t Protection() { return 0; }
    virtual int16_t getDurability() { return 0; }
    // The typed yes or no of the anvil question; it repairs nothing yet.
    virtual void OnSubmitPickup(const std::string& /*answer*/) {}
};

} // namespace Hollowmark
