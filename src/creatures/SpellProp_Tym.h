#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Paralysis: the base values; a hit on the player holds them still.
class SpellProp_Tym : public SpellProp {
public:
    // Holds the player for 15 seconds.
    void onHitPlayer() override;
};

} // namespace Hollowmark
