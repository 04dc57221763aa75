#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of torches, lanterns and candles. The player's light range reads the statics and the lit test; the
// rest of its rules are still to be written.
class LightSource : public object_base {
public:
    static float BaseBrightness;  // light range of the player with no light
    static float MagicBrightness; // light range granted by light spells

    float LightTimerMax = 30.0f;
    float LightTimer = 0.0f;

    // Item ids 148 to 151 are the lit lights.
    bool IsOn() const;
    // The row's brightness x 1.5; there is no light-source table yet.
    float Brightness() const;
};

} // namespace Hollowmark
