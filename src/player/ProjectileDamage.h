#pragma once

#include "core/GKEBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Collider;
struct Collision;
class SceneObject;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;

// The harm of a missile in flight: a trigger box on a child of the missile that rolls to hit what it touches
// and deals the missile's damage. It lives until 1 s after its first real contact; the missile stays.
class ProjectileDamage : public GKEBase {
public:
    bool hasHit = false;
    int16_t Damage = 0;
    std::string LastTarget;
    int AttackScore = 0;
    float AttackCharge = 0.0f;
    int ArmourDamage = 0;
    engine::Ref<engine::SceneObject> Source;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void HandleImpact(engine::SceneObject& other);
    engine::Routine EndProjectile();

    // The "_damage" child of a missile with its fields, as the missile's creators make it.
    static ProjectileDamage* Attach(ObjectInteraction& missile, engine::SceneObject& source, int16_t damage,
                                    int attackScore, float attackCharge, int armourDamage);
    // The miss rule and the damage after armour.
    static bool Misses(int roll, int defence, int attackScore);
    static int DamageAfterArmour(float attackCharge, int16_t damage, int armour);
};

} // namespace Hollowmark
