#pragma once

#include "core/GKClass.h"

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// The parameters of a spell in flight. Its damage and flight values are still to be written; the object
// factory sets up projectiles with it already.
class SpellProp : public GKClass {
public:
    engine::Ref<engine::SceneObject> caster;
    bool homing = false;   // the projectile seeks its target
    bool hasTrail = false; // the projectile leaves a vapour trail

    virtual void init(int /*effectId*/, engine::SceneObject* casterObject) { caster = casterObject; }
};

} // namespace Hollowmark
