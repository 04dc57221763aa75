// The spell book's projectile operations: making a projectile in the level's list, launching it along its facing,
// and the three ways of casting one (the player's aiming ray, a direction, a target).

#include "creatures/Magic.h"

#include "creatures/MagicProjectile.h"
#include "creatures/NPC_Audio.h"
#include "creatures/SpellProp.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Hollowmark {

namespace {

constexpr int kFirstProjectileSlot = 100;
constexpr float kPi = 3.14159265f;

// Compares addresses, so a second object with the player's name does not count. Without a player
// the answer is false.
bool IsPlayer(const engine::SceneObject& object) {
    const GKCharacter* player = GKCharacter::Instance;
    return player && &player->sceneObject() == &object;
}

// Goes by name, unlike IsPlayer, so another object that shares the player's name passes too.
// CreateMagicProjectile uses it to choose the starting point.
bool NamedLikePlayer(const engine::SceneObject& object) {
    const GKCharacter* player = GKCharacter::Instance;
    return player && player->sceneObject().name() == object.name();
}

// The ray through the middle of the view when castFromWindow is set or mouse look is on, else through the pointer.
bool AimingRay(const engine::SceneObject& caster, bool castFromWindow, engine::Ray& ray) {
    // Without a main camera the ray is left untouched and the cast is refused before the readied
    // spell is cleared.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    // Mouse look is read from the caster's own GKCharacter. A caster without one aims through the
    // pointer unless castFromWindow is set.
    const GKCharacter* player = caster.GetComponent<GKCharacter>();
    const bool middle = castFromWindow || (player && player->MouseLookEnabled);
    ray = middle ? camera->ViewportPointToRay({0.5f, 0.5f})
                 : camera->ScreenPointToRay(Game::InputManager::MousePosition());
    return true;
}

// Does nothing for a null source or with sound effects switched off, so callers can pass the
// result of GetComponent or PlayerAudio unchecked.
void Zap(engine::AudioSource* source) {
    if (source && ObjectInteraction::PlaySoundEffects) {
        NPC_Audio::playSound(source, MusicController::SOUND_EFFECT_ZAP);
    }
}

engine::AudioSource* PlayerAudio() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->aud.get() : nullptr;
}

// Turns the object to look along direction; a zero direction leaves it as it was.
void LookAlong(engine::Transform& t, glm::vec3 direction) {
    // The test is on the squared length, so it catches vectors shorter than about 0.000001, for
    // which normalize would divide by almost zero.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 d = glm::normalize(direction);
    // A look rotation needs an up vector that is not parallel to the direction. For a direction of
    // (0, 1, 0) the usual up would be parallel, so the z axis stands in.
    const glm::vec3 up = std::abs(d.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    t.rotation(glm::quatLookAtLH(d, up));
}

// A random deviation of up to atan(spread / 10) from the object's forward, in world space.
glm::vec3 Scatter(const engine::Transform& t, float spread) {
    // The offset lies on a disc 10 units ahead on the local z axis. With r = 2 the deviation is
    // atan(0.2), about 11.3 degrees; a spread of 0 gives exactly the forward direction, whatever
    // the angle a.
    const float r = engine::Random::Range(0.0f, spread);
    const float a = engine::Random::Range(0.0f, 2.0f * kPi);
    return t.rotation() * glm::normalize(glm::vec3(r * std::cos(a), r * std::sin(a), 10.0f));
}

} // namespace

// Fills a free record of the level's list, builds the scene object from it and fits the parts a
// projectile needs. It does not start the flight: callers turn the object first and then call
// LaunchMagicProjectile. Null means no list, no free slot or no object, so the result has to be
// checked.
engine::SceneObject* Magic::CreateMagicProjectile(glm::vec3 Location, engine::SceneObject& Caster,
                                                  const std::shared_ptr<SpellProp>& spellprop) {
    ObjectLoader* list = CurrentObjectList();
    int slot = -1;
    if (!list || !list->getFreeSlot(kFirstProjectileSlot, slot)) {
        return nullptr;
    }
    // A reference into the list, so the assignments below change the level's record itself and
    // must be done before CreateNewObject reads it.
    ObjectLoaderInfo& rec = list->objInfo[static_cast<size_t>(slot)];
    rec.guid = engine::NewGuid();
    rec.item_id = spellprop ? spellprop->ProjectileItemId : 0;
    rec.flags = 3;
    rec.enchantment = 0;
    rec.doordir = 0;
    rec.invis = 0;
    rec.is_quant = 1;
    rec.quality = 60;
    rec.InUseFlag = 1;
    rec.index = slot;
    ObjectInteraction* obj = ObjectInteraction::CreateNewObject(CurrentTileMap(), rec, list->objInfo,
                                                                GameWorldController::DynamicObjectMarker(), Location);
    if (!obj) {
        // Gives the slot back; otherwise the record would stay marked as used with no object
        // behind it.
        rec.InUseFlag = 0;
        return nullptr;
    }
    engine::SceneObject& myObj = obj->sceneObject();
    if (const int layer = engine::Layers::NameToLayer("MagicProjectile"); layer >= 0) {
        myObj.layer(layer);
    }

    // Existing components are reused here and below, so an object that already carries one does
    // not get a second.
    MagicProjectile* projectile = myObj.GetComponent<MagicProjectile>();
    if (!projectile) {
        projectile = &myObj.AddComponent<MagicProjectile>();
    }
    projectile->spellprop = spellprop;
    engine::Transform* parent = Caster.transform().parent();
    // Contacts are ignored by the caster's name, so a launcher is replaced by its parent, the
    // creature that would otherwise be hit by its own spell. A launcher without a parent stands
    // for itself.
    projectile->caster =
        Caster.name().find("NPC_Launcher") != std::string::npos && parent ? &parent->sceneObject() : &Caster;

    engine::BoxCollider* box = myObj.GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &myObj.AddComponent<engine::BoxCollider>();
    }
    // A cube 0.1 on a side, centred 0.1 above the origin, so it reaches from 0.05 to 0.15 in local
    // height.
    box->size(glm::vec3(0.1f));
    box->center({0.0f, 0.1f, 0.0f});
    engine::Rigidbody* body = myObj.GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &myObj.AddComponent<engine::Rigidbody>();
    }
    // The interaction and the projectile refer to the same body.
    obj->rg = body;
    projectile->rgd = body;
    UnFreezeMovement(myObj);
    // Without this, gravity would pull the projectile off the path given by its heading and pitch
    // fields.
    body->useGravity = false;
    // The box is small, and discrete checks could let it pass through a thin wall between two
    // physics steps.
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;

    // Location counts only for a caster with the player's name. Others start at the position of
    // the object passed as Caster, which is why the creature branch of CastProjectile passes the
    // launcher.
    myObj.transform().position(NamedLikePlayer(Caster) ? Location : Caster.transform().position());
    return &myObj;
}

// Translates the object's facing into the heading, pitch and sign fields. The facing must be set
// before the call, since the rotation is used up here.
void Magic::LaunchMagicProjectile(engine::SceneObject& projectile, float spread) {
    engine::Transform& t = projectile.transform();
    const glm::vec3 d = Scatter(t, spread);
    // The direction now goes into the fields, so the rotation returns to identity. Doing this
    // before Scatter would send each projectile along the z axis.
    t.rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    float e = 0.0f;
    if (const float len = glm::length(d); len > 0.0f) {
        const double angle =
            std::acos(std::clamp(static_cast<double>(d.z) / len, -1.0, 1.0)) * 180.0 / 3.14159265358979;
        // To a thousandth of a degree: the rounding of a turned vector must not tip a straight heading into the
        // row below it (89.99999 degrees is east, not north-east turned 31 steps).
        e = static_cast<float>(std::round(angle * 1000.0) / 1000.0);
        // acos yields 0 to 180 degrees without a side, so the sign of x supplies it: (1, 0, 0)
        // gives 90 and (-1, 0, 0) gives -90.
        if (d.x < 0.0f) {
            e = -e;
        }
    }
    if (ObjectInteraction* obj = projectile.GetComponent<ObjectInteraction>()) {
        obj->Projectile_Sign = d.y >= 0.0f ? 1 : 0;
        // d has length 1, so the pitch runs from 0 to 7 and its fraction is dropped. A d.y of -0.5
        // gives 3 with sign 0; level flight gives 0 with sign 1.
        obj->Projectile_Pitch = static_cast<int16_t>(std::abs(d.y * 7.0f));
        const float a = std::abs(e);
        // The major heading counts 45 degree sectors and the minor one 32nds of a sector. 60
        // degrees is major 1 with 15 / 45 * 32 = 10.67, stored as 10.
        int major = -1;
        float minor = 0.0f;
        if (e >= 0.0f && e < 45.0f) {
            major = 0, minor = e / 45.0f * 32.0f;
        } else if (e >= 45.0f && e < 90.0f) {
            major = 1, minor = (e - 45.0f) / 45.0f * 32.0f;
        } else if (e >= 90.0f && e < 135.0f) {
            major = 2, minor = (e - 90.0f) / 45.0f * 32.0f;
        } else if (e >= 135.0f && e <= 180.0f) {
            major = 3, minor = (e - 135.0f) / 45.0f * 32.0f;
        } else if (e >= -45.0f && e < 0.0f) {
            // On the negative side the minor part is counted back from 32, so that it still grows
            // clockwise. For -30 degrees that is major 7 and 32 - 21.33 = 10.67, stored as 10: 15
            // degrees past north-west.
            major = 7, minor = 32.0f - a / 45.0f * 32.0f;
        } else if (e >= -90.0f && e < -45.0f) {
            major = 6, minor = 32.0f - (a - 45.0f) / 45.0f * 32.0f;
        } else if (e >= -135.0f && e < -90.0f) {
            major = 5, minor = 32.0f - (a - 90.0f) / 45.0f * 32.0f;
        } else if (e >= -180.0f && e < -135.0f) {
            major = 4, minor = 32.0f - (a - 135.0f) / 45.0f * 32.0f;
        }
        if (major >= 0) { // not a number fits no row
            obj->ProjectileHeadingMajor = static_cast<int16_t>(major);
            obj->ProjectileHeadingMinor = static_cast<int16_t>(minor);
        }
    }
    // Both routines begin once the heading fields hold the launch direction, since homing turns
    // the projectile from there.
    if (MagicProjectile* mp = projectile.GetComponent<MagicProjectile>(); mp && mp->spellprop) {
        if (mp->spellprop->homing) {
            mp->BeginHoming();
        }
        if (mp->spellprop->hasTrail) {
            mp->BeginVapourTrail();
        }
    }
}

// False means the cast was refused: no parameter set, no aiming ray or a blocked view. The
// creature branch returns true even when no projectile could be made.
bool Magic::CastProjectile(engine::SceneObject& caster, const std::shared_ptr<SpellProp>& spellprop) {
    if (!spellprop) {
        return false;
    }
    if (!caster.GetComponent<GKCharacter>()) {
        // A creature (or any other object): from its launch point, along the projectile's own facing.
        for (int i = 0; i < spellprop->noOfCasts; ++i) {
            ObjectInteraction* obj = caster.GetComponent<ObjectInteraction>();
            if (!obj) {
                break;
            }
            const glm::vec3 location = obj->GetImpactPoint();
            engine::SceneObject* launcher = obj->GetImpactGameObject();
            // Each projectile takes its own slot, so a failed one is skipped and the loop goes on.
            if (engine::SceneObject* p = CreateMagicProjectile(location, launcher ? *launcher : caster, spellprop)) {
                LaunchMagicProjectile(*p, spellprop->spread);
            }
        }
        return true;
    }

    engine::Ray ray;
    if (!AimingRay(caster, spellprop->CastRaySource, ray)) {
        return false;
    }
    if (engine::Physics::Raycast(ray, 0.5f)) {
        return false; // blocked at arm's length
    }
    // Cleared only after the aim and the distance check have passed, so a refused cast keeps the
    // spell readied.
    ReadiedSpell = "";
    if (spellprop->noOfCasts >= 1) {
        // One sound for the whole cast, however many projectiles follow. For the player it plays
        // even when the set is silent.
        if (IsPlayer(caster)) {
            Zap(PlayerAudio());
        } else if (!spellprop->silent) {
            Zap(caster.GetComponent<engine::AudioSource>());
        }
        // A quarter unit ahead of the ray's origin, inside the half unit just found free.
        const glm::vec3 from = ray.origin + glm::normalize(ray.direction) * 0.25f;
        for (int i = 0; i < spellprop->noOfCasts; ++i) {
            if (engine::SceneObject* p = CreateMagicProjectile(from, caster, spellprop)) {
                // Must come before the launch, which reads the facing. Each projectile then gets
                // its own random deviation around the same ray.
                LookAlong(p->transform(), ray.direction);
                LaunchMagicProjectile(*p, spellprop->spread);
            }
        }
    }
    if (GKHUD* hud = GKHUD::instance) {
        hud->CursorIcon(hud->CursorIconDefault);
    }
    return true;
}

// Makes a single projectile whatever noOfCasts says, plays no sound, and returns true even if none
// was made.
bool Magic::CastProjectile(engine::SceneObject& caster, engine::SceneObject& target,
                           const std::shared_ptr<SpellProp>& spellprop) {
    const glm::vec3 from = caster.transform().position();
    engine::SceneObject* p = spellprop ? CreateMagicProjectile(from, caster, spellprop) : nullptr;
    if (!p) {
        return true;
    }
    glm::vec3 direction(0.0f);
    if (spellprop->spread != 0.0f) {
        direction = Scatter(p->transform(), spellprop->spread);
    } else if (const glm::vec3 to = target.transform().position() - from; glm::length(to) >= 0.00001f) {
        direction = glm::normalize(to);
    }
    LookAlong(p->transform(), direction);
    LaunchMagicProjectile(*p, spellprop->spread);
    return true;
}

// targetV is a direction to look along, not a point in the world. The sound does not depend on
// whether a projectile was made.
bool Magic::CastProjectile(engine::SceneObject& caster, glm::vec3 targetV,
                           const std::shared_ptr<SpellProp>& spellprop) {
    if (!spellprop) {
        return true;
    }
    engine::SceneObject* p = CreateMagicProjectile(caster.transform().position(), caster, spellprop);
    if (!spellprop->silent) {
        if (IsPlayer(caster)) {
            Zap(PlayerAudio());
        } else if (caster.name().find("_NPC_Launcher") != std::string::npos) {
            // A launcher has the creature as its parent, and the sound comes from that creature's
            // source.
            engine::Transform* creature = caster.transform().parent();
            Zap(creature ? creature->sceneObject().GetComponent<engine::AudioSource>() : nullptr);
        } else {
            Zap(caster.GetComponent<engine::AudioSource>());
        }
    }
    if (p) {
        LookAlong(p->transform(), targetV);
        LaunchMagicProjectile(*p, spellprop->spread);
    }
    return true;
}

} // namespace Hollowmark
