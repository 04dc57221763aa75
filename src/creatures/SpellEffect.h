#pragma once

#include "core/GKEBase.h"

#include <cstdint>

namespace Hollowmark {

// A running timed spell effect on the player or a creature. Holds its identity and stability; the effects'
// own rules (start, tick, end) are not written yet.
class SpellEffect : public GKEBase {
public:
    int EffectID = 0;
    uint16_t counter = 0; // the remaining stability
    bool Permanent = false;

    // Ends the effect; the effects' own endings are not written yet, so it does nothing.
    virtual void CancelEffect() {}
};

} // namespace Hollowmark
