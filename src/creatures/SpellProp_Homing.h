#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// A homing dart: 12 magic damage, projectile item 27, homing, with a trail.
class SpellProp_Homing : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;

    engine::Ref<engine::SceneObject> projectileToTrack; // nothing reads it
};

} // namespace Hollowmark
