#pragma once

#include "geometry/TileContact.h"

namespace Hollowmark {

// Over water tiles: what may be lost sinks with a splash.
class TileContactWater : public TileContact {
public:
    static constexpr int SplashItem = 453;
    static constexpr int SplashSound = 24; // SOUND_EFFECT_SPLASH_1

    void TileContactEvent(ObjectInteraction& obj, glm::vec3 position) override;
    void ObjectHitsWater(ObjectInteraction& obj, glm::vec3 position);
    // The first frame of the splash animation.
    int splashanimstart() const;
};

} // namespace Hollowmark
