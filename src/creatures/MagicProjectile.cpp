/*
 * Moves a spell projectile each frame along the direction its flight fields give, and turns its
 * first accepted contact into damage, spell effects and an impact. Homing never moves the object
 * itself: it rewrites heading and pitch, which the next Update turns into motion. HasHit links the
 * contact handler to the detonation, so one flight detonates once. The bouncing variant supplies
 * its own spell set and reverses its heading where the plain projectile is destroyed, which makes
 * it ready to hit again.
 */
#include "creatures/MagicProjectile.h"

#include "creatures/BouncingProjectile.h"
#include "creatures/NPC.h"
#include "creatures/SpellProp_Fireball.h"
#include "geometry/AnimationOverlay.h"
#include "geometry/Impact.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Hollowmark {

namespace {

constexpr float kTile = 1.2f;
// Limits only the search for a target; one already held is not dropped for being farther away.
constexpr float kHomingRange = 5.0f;
constexpr int kTrailItem = 462;

// The first creature whose collider lies within range of the projectile (no view or line test).
NPC* NearestCreature(const engine::SceneObject& from, float range) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(from.transform().position(), range)) {
        if (NPC* npc = c ? c->sceneObject().GetComponent<NPC>() : nullptr) {
            return npc;
        }
    }
    return nullptr;
}

} // namespace

void MagicProjectile::Update() {
    object_base::Update();
    engine::Transform& t = transform();
    const glm::vec3 at = t.position();
    // The tile comes from the position before this frame's step, and the cast drops the fraction:
    // x = 3.0 gives 3.0 / 1.2 = 2.5, so tile 2.
    npc_xhome(static_cast<int16_t>(at.x / kTile));
    npc_yhome(static_cast<int16_t>(at.z / kTile));
    t.position(at + ProjectilePropsToVector(*this) * engine::Time::deltaTime * _speedMultiplier);
    // The flight alone moves it: what the solver gave it on a contact is dropped.
    if (engine::Rigidbody* body = rgd.get()) {
        body->velocity = glm::vec3(0.0f);
    }
}

void MagicProjectile::OnCollisionEnter(engine::Collision& collision) {
    object_base::OnCollisionEnter(collision);
    if (!caster) {
        // The name test below and the attack in Detonate both use the caster, so the projectile
        // stands in for it.
        caster = &sceneObject(); // rebuilt from a level's list: no caster
    }
    engine::SceneObject* other = collision.sceneObject;
    // The comparison is by name, so any other object named like the caster is passed over too.
    if (!other || other->name() == caster->name()) {
        return;
    }
    if (other->GetComponent<AnimationOverlay>()) {
        return; // a hit effect or a trail puff
    }
    if (!HasHit) {
        Detonate(collision);
    }
}

void MagicProjectile::Detonate(engine::Collision& collision) {
    // Set before any effect runs, so a further contact cannot detonate the projectile a second
    // time.
    HasHit = true;
    SpellProp* sp = spellprop.get();
    if (sp) {
        sp->onImpact(transform());
    }
    // Without a spell set the hit still runs its course, with zero damage.
    const int16_t damage = sp ? sp->BaseDamage : 0;
    engine::SceneObject* other = collision.sceneObject;
    if (ObjectInteraction* obj = other ? other->GetComponent<ObjectInteraction>() : nullptr) {
        if (sp) {
            sp->onHit(*obj);
        }
        obj->Attack(damage, caster.get());
        Impact::SpawnHitImpact(Impact::ImpactMagic(), obj->GetImpactPoint(), obj->GetHitFrameStart(),
                               obj->GetHitFrameEnd());
    } else if (GKCharacter* player = other ? other->GetComponent<GKCharacter>() : nullptr) {
        const int divisor = sp ? player->getSpellResistance(*sp) : 1;
        // Resistance divides in whole numbers: damage 20 with divisor 3 costs 6. A divisor of zero
        // or less counts as 1, which also prevents a division by zero.
        player->ApplyDamage(damage / (divisor > 0 ? divisor : 1));
        if (sp) {
            sp->onHitPlayer();
        }
    } else {
        Impact::SpawnHitImpact(Impact::ImpactDamage(), transform().position(), sp ? sp->impactFrameStart : 0,
                               sp ? sp->impactFrameEnd : 0);
    }
    DestroyProjectile();
}

void MagicProjectile::DestroyProjectile() {
    if (ObjectInteraction* obj = objInt(); obj && obj->objectloaderinfo) {
        // Releases the entry in the object list before the scene object goes; otherwise it would
        // stay marked as used.
        obj->objectloaderinfo->InUseFlag = 0;
    }
    sceneObject().scene().Destroy(sceneObject());
}

// Picks one of eight headings, each 45 degrees wide and centred on its direction. Adding 180 moves
// the angle to 0..360, so west lies across both ends and needs the two-sided test. A target 3
// units east and 3 north gives 45 + 180 = 225, NORTHEAST. Equal positions give 180, EAST; only a
// NaN angle keeps the current heading.
int MagicProjectile::WantedHeading(glm::vec3 from, glm::vec3 to, int current) {
    const float b = std::atan2(to.z - from.z, to.x - from.x) * 180.0f / 3.14159265f + 180.0f;
    if (std::isnan(b)) {
        return current;
    }
    if (b >= 337.5f || b < 22.5f) {
        return WEST;
    }
    if (b < 67.5f) {
        return SOUTHWEST;
    }
    if (b < 112.5f) {
        return SOUTH;
    }
    if (b < 157.5f) {
        return SOUTHEAST;
    }
    if (b < 202.5f) {
        return EAST;
    }
    if (b < 247.5f) {
        return NORTHEAST;
    }
    if (b < 292.5f) {
        return NORTH;
    }
    return NORTHWEST;
}

void MagicProjectile::HomingStep() {
    if (!target) {
        target = NearestCreature(sceneObject(), kHomingRange);
    }
    const NPC* npc = target.get();
    if (!npc) {
        return;
    }
    const glm::vec3 own = transform().position();
    const glm::vec3 them = npc->transform().position();
    const int major = ProjectileHeadingMajor();
    // Guards the table lookup: a heading outside 0..7 uses row 0.
    const int row = major >= 0 && major < 8 ? major : 0;
    const int wanted = WantedHeading(own, them, row);
    int turned = major + turningHeading[static_cast<size_t>(row)][static_cast<size_t>(wanted)];
    // Headings form a ring, so a step from 7 to 8 becomes 0 and one from 0 to -1 becomes 7.
    if (turned < 0) {
        turned = 7;
    } else if (turned > 7) {
        turned = 0;
    }
    ProjectileHeadingMajor(static_cast<int16_t>(turned));
    Projectile_Pitch(1);
    // Sign 1 when the projectile is level with or below its target, 0 when above it.
    Projectile_Sign(own.y <= them.y ? 1 : 0);
}

void MagicProjectile::BeginHoming() {
    StartRoutine(Homing());
}

void MagicProjectile::BeginVapourTrail() {
    StartRoutine(VapourTrail());
}

engine::Routine MagicProjectile::Homing() {
    while (true) {
        // Waiting first leaves the launch heading untouched for the first tenth of a second.
        co_await engine::WaitForSeconds{0.1f};
        HomingStep();
    }
}

engine::Routine MagicProjectile::VapourTrail() {
    while (true) {
        co_await engine::WaitForSeconds{0.5f};
        Impact::SpawnHitImpact(kTrailItem, transform().position(), 56, 62);
    }
}

void BouncingProjectile::Start() {
    auto set = std::make_shared<SpellProp_Fireball>();
    set->init(83, &sceneObject());
    spellprop = set;
    if (const int layer = engine::Layers::NameToLayer("MagicProjectile"); layer >= 0) {
        sceneObject().layer(layer);
    }
    engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->size(glm::vec3(0.1f));
    box->center({0.0f, 0.1f, 0.0f});
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &sceneObject().AddComponent<engine::Rigidbody>();
    }
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    // Update clears the velocity through this reference; without it, contacts could push the
    // projectile off its path.
    rgd = body;
}

// Replaces destruction at the end of a detonation: the object and its list entry stay in use.
void BouncingProjectile::DestroyProjectile() {
    reflectprojectile();
}

void BouncingProjectile::reflectprojectile() {
    // Without this reset the next contact would be ignored.
    HasHit = false;
    static constexpr int16_t Reversed[8] = {4, 5, 6, 7, 0, 1, 2, 3};
    const int major = ProjectileHeadingMajor();
    // Four steps round the ring is the opposite way: 2 becomes 6 and 5 becomes 1. Heading 0 and
    // any value out of range become 4.
    ProjectileHeadingMajor(major >= 1 && major <= 7 ? Reversed[major] : 4);
}

} // namespace Hollowmark
