/*
 * Carries a player attack from idle through charging to a blow or a shot, keeping the HUD weapon
 * row and cursor in step. CombatBegin resets Charge, CombatCharging raises it, and ReleaseAttack
 * hands it to ExecuteMelee or ExecuteRanged before zeroing it. AttackCharging and AttackExecuting
 * mark the two busy phases, and PlayerCombatIdle leaves the weapon row alone while either is set.
 * The strike and its row are picked when a melee charge starts, whereas the aim is read when the
 * blow lands or the shot leaves. Blows on creatures are settled by PC_Hits_NPC; a launched missile
 * carries its damage, score and charge with it.
 */
#include "player/GKCombat.h"

#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "cutscenes/MusicController.h"
#include "geometry/Impact.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/WeaponAnimationPlayer.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectVerbs.h"
#include "objects/WeaponMelee.h"
#include "objects/WeaponRanged.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/ProjectileDamage.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Hollowmark {

namespace {

GKCharacter* Player() {
    return GKCharacter::Instance;
}

bool MouseLook() {
    const GKCharacter* p = Player();
    return p && p->MouseLookEnabled;
}

void PlayPlayerEffect(int index) {
    GKCharacter* p = Player();
    GKCombat::PlayEffectOn(p ? p->aud.get() : nullptr, index);
}

void SetCursor(bool target) {
    if (GKHUD* hud = GKHUD::instance) {
        hud->CursorIcon(target ? hud->CursorIconTarget : hud->CursorIconDefault);
    }
}

} // namespace

// Stays silent on a null source, a missing music controller, an index outside the clip list or an
// empty clip slot, so callers need not check first. The clip replaces whatever the source held
// before.
void GKCombat::PlayEffectOn(engine::AudioSource* source, int index) {
    const MusicController* music = MusicController::instance;
    if (!source || !music || !ObjectInteraction::PlaySoundEffects || index < 0 ||
        index >= static_cast<int>(music->SoundEffects.size())) {
        return;
    }
    if (const auto& clip = music->SoundEffects[static_cast<size_t>(index)]) {
        source->clip = clip;
        source->Play();
    }
}

int GKCombat::DamageImpactStart() {
    return _RES == GAME_GK2 ? 43 : 46;
}

// Pairs with DamageImpactStart: both branches keep the end four above the start, so change the two
// together.
int GKCombat::DamageImpactEnd() {
    return _RES == GAME_GK2 ? 47 : 50;
}

void GKCombat::Awake() {
    instance = this;
}

void GKCombat::OnDestroy() {
    // Only the registered object clears the pointer, so destroying an older one does not
    // unregister a newer one that has since taken over in Awake.
    if (instance == this) {
        instance = nullptr;
    }
}

void GKCombat::SetWeaponRow(int row) const {
    GKHUD* hud = GKHUD::instance;
    if (WeaponAnimationPlayer* wpa = hud ? hud->wpa.get() : nullptr) {
        wpa->SetAnimation = row;
    }
}

// ---- Weapon classes.

std::string GKCombat::GetWeapon() const {
    // The melee slot is looked at first, so it wins when both slots are filled. IsMelee compares
    // against the exact text "Ranged" returned below, and empty slots count as "Fist", which is
    // melee.
    if (const WeaponMelee* w = currWeapon.get()) {
        switch (w->GetSkill()) {
        case 3:
            return "Sword";
        case 4:
            return "Axe";
        case 5:
            return "Mace";
        default:
            return "Fist";
        }
    }
    return currWeaponRanged ? "Ranged" : "Fist";
}

bool GKCombat::IsMelee() const {
    return GetWeapon() != "Ranged";
}

// First row of the weapon's block of seven in the animation table. Within a block, 0, 2 and 4 are
// the charging rows, each plus 1 is its release row, and 6 is idle. Four blocks make 28, which is
// what GetHandOffset adds for a left-handed player. A left-handed axe bash being released is 2 + 7
// + 28 + 1 = 38; right-handed bare fists at rest are 21 + 0 + 6 = 27.
int16_t GKCombat::GetWeaponOffset() const {
    if (const WeaponMelee* w = currWeapon.get()) {
        switch (w->GetSkill()) {
        case 3:
            return 0;
        case 4:
            return 7;
        case 5:
            return 14;
        default:
            return 21;
        }
    }
    return currWeaponRanged ? -1 : 21;
}

int16_t GKCombat::GetHandOffset() const {
    const GKCharacter* p = Player();
    return p && p->isLefty ? 28 : 0;
}

float GKCombat::GetWeaponSpeed() const {
    const WeaponMelee* w = currWeapon.get();
    return static_cast<float>(w ? w->GetWeaponSpeed() : WeaponMelee::GetMeleeWeaponSpeed());
}

std::string GKCombat::GetStrikeType() const {
    if (MouseLook()) {
        // The upper bound is exclusive, so this draws 1, 2 or 3 with one outcome for each strike.
        switch (engine::Random::Range(1, 4)) {
        case 1:
            return "Bash";
        case 2:
            return "Slash";
        default:
            return "Stab";
        }
    }
    const engine::Camera* camera = engine::Camera::main();
    const float pixels = camera ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    const glm::vec2 pointer = Game::InputManager::MousePosition();
    // Height of the pointer within the camera's view as a fraction, with the view's own offset
    // taken off first. For a view 600 pixels high that starts at 120, a pointer at 420 gives 300 /
    // 600 = 0.5, a slash. With no camera or a zero height the division is skipped and 0 gives a
    // stab.
    const float y =
        pixels > 0.0f ? (pointer.y - camera->rect.y * static_cast<float>(engine::Screen::height)) / pixels : 0.0f;
    if (y > 0.666f) {
        return "Bash";
    }
    return y > 0.333f ? "Slash" : "Stab";
}

int16_t GKCombat::GetStrikeOffset() const {
    if (MouseLook()) {
        switch (engine::Random::Range(1, 4)) {
        case 1:
            return 2;
        case 2:
            return 4;
        default:
            return 0;
        }
    }
    const std::string strike = GetStrikeType();
    return strike == "Bash" ? 2 : strike == "Slash" ? 0 : 4;
}

// ---- The cycle.

void GKCombat::PlayerCombatIdle() {
    // Without this test the idle row would overwrite the charge or release row while an attack is
    // still running.
    if (AttackCharging || AttackExecuting) {
        return;
    }
    if (Character::InteractionMode != Character::InteractionModeAttack) {
        SetWeaponRow(-1);
    } else if (IsMelee()) {
        // A ranged weapon in attack mode matches neither branch, so its row stays as it was.
        SetWeaponRow(GetWeaponOffset() + GetHandOffset() + 6);
    }
}

void GKCombat::CombatBegin() {
    // Charge gained per second: a weapon speed of 5 gives 50, so a full charge of 100 takes two
    // seconds.
    chargeRate = GetWeaponSpeed() * 10.0f;
    if (IsMelee()) {
        CurrentStrike = GetStrikeType();
        CurrentStrikeAnimation = GetStrikeOffset();
        SetWeaponRow(CurrentStrikeAnimation + GetWeaponOffset() + GetHandOffset());
    } else {
        WeaponRanged* launcher = currWeaponRanged.get();
        GKCharacter* p = Player();
        PlayerInventory* inventory = p ? p->playerInventory.get() : nullptr;
        const int ammo = launcher ? launcher->AmmoType() : 0;
        ObjectInteraction* found = inventory ? inventory->findObjInteractionByID(ammo) : nullptr;
        // The second search runs only when the ammunition type has a different alias, so the same
        // id is not looked up twice.
        if (!found && inventory && ObjectInteraction::Alias(ammo) != ammo) {
            found = inventory->findObjInteractionByID(ObjectInteraction::Alias(ammo));
        }
        // Stored even when nothing was found, which drops the ammunition of an earlier shot.
        currentAmmo = found;
        if (!found) {
            const StringController* sc = StringController::instance;
            ObjectVerbs::Say("Sorry, you have no " + (sc ? sc->GetObjectNounGK(ammo) : std::string()));
            // Leaves before AttackCharging is set, so no charge starts without ammunition.
            return;
        }
        SetCursor(true);
    }
    AttackCharging = true;
    Charge = 0.0f;
}

void GKCombat::CombatCharging() {
    Charge = std::min(100.0f, Charge + chargeRate * engine::Time::deltaTime);
}

void GKCombat::ReleaseAttack() {
    const GKHUD* hud = GKHUD::instance;
    // A click the window has just taken is not a release of the attack; the charge and its flag
    // are left untouched.
    if (hud && hud->window && hud->window->JustClicked) {
        return;
    }
    if (IsMelee()) {
        if (CurrentStrike.empty()) {
            CurrentStrike = GetStrikeType();
        }
        SetWeaponRow(CurrentStrikeAnimation + GetWeaponOffset() + GetHandOffset() + 1);
        // Set before the routine starts and cleared at its end, so the release row survives the
        // wait before the blow lands.
        AttackExecuting = true;
        // Charge travels as an argument because the member is zeroed below, well before the
        // routine resumes and uses it.
        StartRoutine(ExecuteMelee(CurrentStrike, Charge));
    } else {
        ExecuteRanged(Charge);
    }
    Charge = 0.0f;
    AttackCharging = false;
}

bool GKCombat::BlowRay(engine::Ray& ray) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    ray = MouseLook() ? camera->ViewportPointToRay({0.5f, 0.5f})
                      : camera->ScreenPointToRay(Game::InputManager::MousePosition());
    return true;
}

engine::Routine GKCombat::ExecuteMelee(std::string StrikeType, float StrikeCharge) {
    (void)StrikeType; // the strike that counts is the one current when the blow lands
    co_await engine::WaitForSeconds{0.4f};
    engine::Ray ray;
    engine::RaycastHit hit;
    // Ray and cast come after the wait, so what counts is where the player aims when the blow
    // lands. A missing camera is handled like a swing through empty air.
    if (!BlowRay(ray) || !engine::Physics::Raycast(ray, hit, weaponRange)) {
        PlayPlayerEffect(MusicController::SOUND_EFFECT_MELEE_MISS_1);
        if (WeaponMelee* w = currWeapon.get()) {
            w->onHit(nullptr);
        }
    } else if (engine::Transform* t = hit.transform(); t && t != &transform()) {
        ObjectInteraction* object = t->sceneObject().GetComponent<ObjectInteraction>();
        // The impact is drawn halfway between the ray's origin and the struck surface.
        const glm::vec3 midpoint = (ray.origin + hit.point) * 0.5f;
        if (!object) {
            Impact::SpawnHitImpact(Impact::ImpactDamage(), midpoint, DamageImpactStart(), DamageImpactEnd());
            PlayPlayerEffect(MusicController::SOUND_EFFECT_MELEE_MISS_1);
        } else if (object->GetItemType() != 0) {
            Impact::SpawnHitImpact(Impact::ImpactDamage(), midpoint, DamageImpactStart(), DamageImpactEnd());
            GKCharacter* p = Player();
            object->Attack(static_cast<int16_t>(GetPlayerBaseDamage(currWeapon.get(), CurrentStrike)),
                           p ? &p->sceneObject() : nullptr);
        } else if (GKCharacter* p = Player()) {
            PC_Hits_NPC(*p, currWeapon.get(), CurrentStrike, StrikeCharge, object->GetComponent<NPC>(),
                        &t->sceneObject());
        }
    }
    AttackExecuting = false;
    if (GKHUD* hud = GKHUD::instance; hud && hud->window) {
        hud->window->GKWindowWait(1.0f);
    }
}

void GKCombat::ExecuteRanged(float charge) {
    // The cursor goes back to default whether or not a missile can be launched.
    SetCursor(false);
    if (currentAmmo) {
        LaunchAmmo(charge);
    }
}

bool GKCombat::LaunchAmmo(float charge) {
    ObjectInteraction* ammo = currentAmmo.get();
    GKCharacter* p = Player();
    engine::Ray ray;
    // Anything within 0.5 along the ray blocks the shot, since the missile appears at 0.4 and
    // would otherwise start inside or against it. No ammunition has been used at this point.
    if (!ammo || !p || !BlowRay(ray) || engine::Physics::Raycast(ray, 0.5f)) {
        return false;
    }
    ObjectInteraction* flying = nullptr;
    // The last piece is itself taken out of the inventory and moved into the world. From a larger
    // stack a new single object is created, and the stack is reduced only once that has worked, so
    // a failed creation costs nothing.
    if (ammo->GetQty() == 1) {
        if (p->playerInventory) {
            p->playerInventory->RemoveItem(ammo);
        }
        flying = GameWorldController::MoveToWorld(*ammo);
        if (!flying) {
            // If the move yields no object, the inventory object itself is thrown.
            flying = ammo;
        }
        flying->transform().position(ray.GetPoint(0.4f));
    } else {
        flying = ObjectVerbs::NewObject(ammo->item_id, 40, 0, 1, 256, GameWorldController::DynamicObjectMarker(),
                                        ray.GetPoint(0.4f));
        if (!flying) {
            return false; // a full list launches nothing (logged)
        }
        ammo->consumeObject();
    }
    flying->isquant = 1;
    UnFreezeMovement(*flying);
    if (auto* body = flying->GetComponent<engine::Rigidbody>()) {
        // The vector is half the ray's direction, so a charge of 60 pushes with 600 * 0.5 = 300
        // times that direction, and a zero charge adds no force.
        body->AddForce((charge / 100.0f * 1000.0f) * (ray.GetPoint(0.5f) - ray.origin));
    }
    const Skills* skills = p->PlayerSkills.get();
    // Only the attack skill is halved: missile 12 and attack 9 give 12 + 4 = 16.
    const int score = skills ? skills->GetSkill(Skills::SkillMissile) + skills->GetSkill(Skills::SkillAttack) / 2 : 0;
    const WeaponRanged* launcher = currWeaponRanged.get();
    ProjectileDamage::Attach(*flying, p->sceneObject(),
                             static_cast<int16_t>(launcher ? const_cast<WeaponRanged*>(launcher)->Damage() : 0), score,
                             charge, 0);
    return true;
}

} // namespace Hollowmark
