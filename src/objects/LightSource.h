#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Behaviour of torches, lanterns and candles. Grows with the object behaviours; the player's light range
// needs the statics and the lit test already.
class LightSource : public GKEBase {
public:
    static float BaseBrightness;  // light range of the player with no light
    static float MagicBrightness; // light range granted by light spells

    float LightTimerMax = 30.0f;
    float LightTimer = 0.0f;

    // Item ids 148 to 151 are the lit lights.
    bool IsOn() const;
    // The row's brightness x 1.5; the light-source table arrives with the object class tables.
    float Brightness() const;
};

} // namespace Hollowmark
