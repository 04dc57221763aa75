#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// A fireball: 16 fire damage on the hit, splash damage around it.
class SpellProp_Fireball : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
    // Three bursts around the point of impact and splash damage to everything within splashDistance.
    void onImpact(engine::Transform& tf) override;

    int16_t splashDamage = 0;
    float splashDistance = 0.0f;
    int32_t SecondaryStartFrame = 0; // frames of the bursts
    int32_t SecondaryEndFrame = 0;
};

} // namespace Hollowmark
