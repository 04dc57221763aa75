// The spell parameter sets: the values each kind's init gives by spell-effect id and game, and the work some
// kinds do where they land.

#include "creatures/SpellProp.h"

#include "core/GKEBase.h"
#include "core/StringController.h"
#include "creatures/SpellProp_Acid.h"
#include "creatures/SpellProp_Bounce.h"
#include "creatures/SpellProp_Curse.h"
#include "creatures/SpellProp_DirectDamage.h"
#include "creatures/SpellProp_ElectricBolt.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_FlameWind.h"
#include "creatures/SpellProp_Heal.h"
#include "creatures/SpellProp_Homing.h"
#include "creatures/SpellProp_Light.h"
#include "creatures/SpellProp_Luck.h"
#include "creatures/SpellProp_MagicArrow.h"
#include "creatures/SpellProp_Mana.h"
#include "creatures/SpellProp_Mind.h"
#include "creatures/SpellProp_Movement.h"
#include "creatures/SpellProp_Poison.h"
#include "creatures/SpellProp_Regen.h"
#include "creatures/SpellProp_Resistance.h"
#include "creatures/SpellProp_ResistanceAgainstType.h"
#include "creatures/SpellProp_RuneOfWarding.h"
#include "creatures/SpellProp_SheetLightning.h"
#include "creatures/SpellProp_Stealth.h"
#include "creatures/SpellProp_SummonMonster.h"
#include "creatures/SpellProp_Tym.h"
#include "geometry/Impact.h"
#include "hud/Compass.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <initializer_list>

namespace Hollowmark {

namespace {

using Type = SpellProp::DamageTypes;

// Linear search through a short list written at the call. The branches that use it are tested top
// to bottom, so an id placed in two lists of one init would take the first match.
bool In(int id, std::initializer_list<int> ids) {
    for (const int i : ids) {
        if (i == id) {
            return true;
        }
    }
    return false;
}

// Both ends count: with 64 and 67 as bounds, 64 and 67 match and 68 does not, so neighbouring
// bands can follow each other without overlap.
bool InRange(int id, int first, int last) {
    return id >= first && id <= last;
}

// A random whole number from min to max, both included.
int16_t Roll(int min, int max) {
    // The upper bound of Range is exclusive for whole numbers, hence max + 1: Roll(2, 4) draws
    // from 2 up to but not including 5. The result is narrowed to 16 bits, so the bounds must fit
    // there.
    return static_cast<int16_t>(engine::Random::Range(min, max + 1));
}

// Read afresh at each call, so GKEBase::_RES must already hold the running game when the movement
// or heal init is called.
bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// The text is dropped silently when there is no HUD or it has no message scroll, so the spell code
// can call this without checking.
void Message(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

// Looks up a string in block 1. With no string controller it returns the fixed literal, so callers
// always get a string to append to or show.
std::string String1(int number) {
    return StringController::instance ? StringController::instance->GetString(1, number) : "";
}

// The projectile kinds all store the caster and fill the same columns.
void Projectile(SpellProp& sp, engine::SceneObject* caster, int damage, int item, int frameStart, int frameEnd,
                Type type) {
    // Only these six fields are written. Flags, splash values and cast counts keep what they held,
    // so each init sets its extras itself after this call.
    sp.caster = caster;
    sp.BaseDamage = static_cast<int16_t>(damage);
    sp.ProjectileItemId = item;
    sp.impactFrameStart = frameStart;
    sp.impactFrameEnd = frameEnd;
    sp.damagetype = type;
}

// Takes a SpellProp_Fireball because the splash fields live there, which is why flame wind and
// sheet lightning must derive from it. The radius is the same for all three kinds; only the damage
// and the secondary frames differ.
void Splash(SpellProp_Fireball& sp, int splash, int secondaryStart, int secondaryEnd) {
    sp.splashDamage = static_cast<int16_t>(splash);
    sp.splashDistance = 1.0f;
    sp.SecondaryStartFrame = secondaryStart;
    sp.SecondaryEndFrame = secondaryEnd;
}

} // namespace

// The plain version ignores the effect id. The overrides here do not call it, so a kind that needs
// its caster has to store it itself.
void SpellProp::init(int, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
}
// The three hooks do nothing by default, so a kind overrides just the events it reacts to.
void SpellProp::onImpact(engine::Transform&) {}
void SpellProp::onHit(ObjectInteraction&) {}
void SpellProp::onHitPlayer() {}

void SpellProp_MagicArrow::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 3, 23, 46, 50, Type::magic);
}

void SpellProp_ElectricBolt::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 8, 21, 46, 50, Type::electric);
}

void SpellProp_Acid::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 3, 22, 46, 50, Type::acid);
    silent = true;
}

void SpellProp_Homing::init(int, engine::SceneObject* SpellCaster) {
    // The projectile hits for 12, the highest single value after the 16 of the fire kinds; the two
    // flags below are set in no other init here.
    Projectile(*this, SpellCaster, 12, 27, 43, 47, Type::magic);
    homing = true;
    hasTrail = true;
}

void SpellProp_Fireball::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 16, 20, 21, 25, Type::fire);
    Splash(*this, 4, 31, 35);
}

void SpellProp_FlameWind::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 16, 20, 21, 25, Type::fire);
    Splash(*this, 8, 31, 35);
    // Drawn anew at each init, so two castings of the same spell can differ: 2, 3 or 4 projectiles
    // here, 1 or 2 for sheet lightning.
    noOfCasts = Roll(2, 4);
    spread = 5.0f;
}

void SpellProp_SheetLightning::init(int, engine::SceneObject* SpellCaster) {
    Projectile(*this, SpellCaster, 8, 21, 50, 53, Type::electric);
    Splash(*this, 3, 50, 53);
    noOfCasts = Roll(1, 2);
    spread = 4.0f;
}

// Shows three secondary impacts, each within half a unit of the landing point, then deals
// splashDamage to what lies within splashDistance. It depends on the values set by Splash, so init
// has to run first.
void SpellProp_Fireball::onImpact(engine::Transform& tf) {
    const glm::vec3 at = tf.position();
    for (int i = 0; i < 3; ++i) {
        Impact::SpawnHitImpact(Impact::ImpactMagic(), at + 0.5f * engine::Random::insideUnitSphere(),
                               SecondaryStartFrame, SecondaryEndFrame);
    }
    // May be null, so it is fetched once and tested before the player branch dereferences it.
    engine::SceneObject* source = caster.get();
    const engine::SceneObject* own = &tf.sceneObject();
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, splashDistance)) {
        // The landing object's own collider can lie inside the sphere and must not take the splash
        // itself.
        if (!c || &c->sceneObject() == own) {
            continue;
        }
        engine::SceneObject& struck = c->sceneObject();
        // Tested before the player: an object carrying both components takes only Attack. Objects
        // with neither are left alone.
        if (ObjectInteraction* obj = struck.GetComponent<ObjectInteraction>()) {
            obj->Attack(splashDamage, source);
        } else if (GKCharacter* player = struck.GetComponent<GKCharacter>()) {
            // Splash is not divided by the spell resistance.
            if (source) {
                player->ApplyDamage(splashDamage, *source);
            } else {
                player->ApplyDamage(splashDamage);
            }
        }
    }
}

void SpellProp_Light::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::light;
    // The duration count is the same for every light; the id only picks the strength. Strength
    // does not follow the id order: id 5 gives 12, while 6 and 7 give 6 and 7.
    counter = 5;
    switch (effectId) {
    case 0:
        BaseDamage = 1;
        break;
    case 1:
        BaseDamage = 2;
        break;
    case 2:
        BaseDamage = 3;
        break;
    case 3:
    case 256:
    case 401:
        BaseDamage = 4;
        break;
    case 4:
        BaseDamage = 5;
        break;
    case 6:
        BaseDamage = 6;
        break;
    case 7:
    case 290:
    case 404:
        BaseDamage = 7;
        break;
    case 5:
    case 270:
    case 403:
        BaseDamage = 12;
        break;
    default:
        // An unknown id is logged and gets 12, the strongest light in the table, rather than
        // failing.
        engine::Log("Default values used in light spell");
        BaseDamage = 12;
    }
}

void SpellProp_Resistance::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::protection;
    // Each tier lists three ids that share one setting, and both values rise by one per tier: id
    // 273 gives counter 4 and level 2. Unknown ids fall back to the weakest tier.
    if (In(effectId, {34, 257, 399})) {
        counter = 3;
        BaseDamage = 1;
    } else if (In(effectId, {35, 273, 400})) {
        counter = 4;
        BaseDamage = 2;
    } else if (In(effectId, {37, 298, 402})) {
        counter = 5;
        BaseDamage = 3;
    } else {
        engine::Log("Default values used in resistance spell");
        counter = 3;
        BaseDamage = 1;
    }
}

void SpellProp_ResistanceAgainstType::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::protection;
    // Only the counter depends on the id. BaseDamage is not touched, so it keeps the value it had
    // before init.
    if (In(effectId, {53, 54, 55, 278, 283, 284, 287, 393, 394, 395})) {
        counter = 5;
    } else {
        engine::Log("Default values used in resistance spell");
        counter = 1;
    }
}

void SpellProp_Stealth::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::aid;
    if (In(effectId, {50, 260, 390})) {
        counter = 2;
        StealthLevel = 5;
    } else if (In(effectId, {51, 269, 391})) {
        counter = 3;
        StealthLevel = 15;
    } else if (In(effectId, {52, 295, 392})) {
        counter = 5;
        StealthLevel = 30;
    } else {
        // Unlike resistance, the fallback here equals the strongest tier, 5 and 30.
        engine::Log("Default values used in stealth spell");
        counter = 5;
        StealthLevel = 30;
    }
}

void SpellProp_Movement::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::mobility;
    if (IsGK2()) {
        // Only logged: the function carries on and uses the same id table for both games.
        engine::Log("Unimplemented spell prop for Gk2");
    }
    // Speed is written only for levitate, fly, speed and the fallback; leap, slow fall and water
    // walk leave it as it was.
    if (In(effectId, {17, 261, 384})) { // leap
        counter = 4;
    } else if (In(effectId, {18, 263, 385})) { // slow fall
        counter = 2;
    } else if (In(effectId, {19, 276, 386})) { // levitate
        counter = 3;
        Speed = 1.0f;
    } else if (In(effectId, {20, 274, 387})) { // water walk
        counter = 4;
    } else if (In(effectId, {21, 292, 388})) { // fly
        counter = 4;
        Speed = 2.0f;
    } else if (In(effectId, {176, 268, 397})) { // speed
        counter = 6;
        Speed = 1.2f;
    } else {
        engine::Log("Default values used in speed spell");
        counter = 6;
        Speed = 1.2f;
    }
}

void SpellProp_Mind::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::psychic;
    impactFrameStart = 40;
    impactFrameEnd = 44;
    if (In(effectId, {99, 296})) {
        counter = 3;
    } else if (In(effectId, {113, 117, 187, 212, 213, 266, 289, 302, 395})) {
        counter = 4;
    } else if (In(effectId, {115, 293})) {
        counter = 5;
    } else if (In(effectId, {183, 184, 291, 300, 396, 398})) {
        // The known ids set either a counter or, for 177 and 265, BaseDamage, and leave the other
        // field untouched. The fallback alone sets both.
        counter = 2;
    } else if (In(effectId, {177, 265})) {
        BaseDamage = 5;
    } else {
        engine::Log("Default values used in mind spell");
        BaseDamage = 5;
        counter = 0;
    }
}

void SpellProp_Heal::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::aid;
    const bool gk2 = IsGK2();
    // Ids 64 to 79 form four bands of four valid in both games, while the extra ids depend on the
    // game. Id 281 rolls 10 to 19 in GK2, but in the other game matches no branch and gets the
    // fixed 20.
    if (InRange(effectId, 64, 67) || (!gk2 && effectId == 264)) {
        BaseDamage = Roll(1, 9);
    } else if (InRange(effectId, 68, 71) || effectId == (gk2 ? 281 : 275)) {
        BaseDamage = Roll(10, 19);
    } else if (InRange(effectId, 72, 75)) {
        BaseDamage = Roll(30, 39);
    } else if (InRange(effectId, 76, 79) || effectId == (gk2 ? 300 : 286)) {
        BaseDamage = Roll(50, 59);
    } else {
        engine::Log("Default values used in heal spell");
        BaseDamage = 20;
    }
}

void SpellProp_Mana::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::aid;
    if (InRange(effectId, 160, 163) || InRange(effectId, 168, 171)) {
        BaseDamage = Roll(30, 49);
    } else if (InRange(effectId, 164, 167) || effectId == 307) {
        BaseDamage = Roll(5, 9);
    } else if (InRange(effectId, 172, 175)) {
        // The widest roll of the set, 3 to 69, so this band can give less than the 5 to 9 one or
        // more than any other.
        BaseDamage = Roll(3, 69);
    } else if (effectId == 308) {
        BaseDamage = Roll(20, 49);
    } else {
        engine::Log("Default values used in mana spell");
        BaseDamage = 20;
    }
}

void SpellProp_Poison::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::poison;
    impactFrameStart = 40;
    impactFrameEnd = 44;
    switch (effectId) {
    case 116:
        BaseDamage = 50;
        counter = 5;
        break;
    case 491:
        BaseDamage = 40;
        counter = 5;
        break;
    case 277:
        BaseDamage = 100;
        counter = 6;
        break;
    // Other ids keep the damage and counter they already had, and nothing is logged; only the type
    // and impact frames are set.
    default:
        break;
    }
}

void SpellProp_Curse::init(int, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::psychic;
    counter = 10;
    impactFrameStart = 40;
    impactFrameEnd = 44;
}

void SpellProp_DirectDamage::init(int effectId, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    // For any other id BaseDamage stays as it was, and damagetype is never set here.
    if (effectId == 114 || effectId == 281) {
        BaseDamage = 100;
    }
}

// The caster argument is left unnamed and not stored, as in the bounce and luck inits below, so
// the caster field does not change.
void SpellProp_Regen::init(int, engine::SceneObject*) {
    damagetype = Type::aid;
    BaseDamage = 20;
    counter = 3;
}

void SpellProp_Bounce::init(int, engine::SceneObject*) {
    counter = 3;
}

void SpellProp_Luck::init(int, engine::SceneObject*) {
    counter = 5;
}

void SpellProp_RuneOfWarding::init(int, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    BaseDamage = 15;
}

void SpellProp_RuneOfWarding::onImpact(engine::Transform& tf) {
    std::string text = String1(StringController::str_your_rune_of_warding_has_been_set_off_);
    // The heading is taken from the player to the rune's landing object and appended to the
    // message. Without a player the message goes out with no direction.
    if (GKCharacter* player = GKCharacter::Instance) {
        text += Compass::getCompassHeading(player->sceneObject(), tf.sceneObject());
    }
    Message(text);
}

SpellProp_SummonMonster::SpellProp_SummonMonster() {
    for (size_t i = 0; i < NPCs.size(); ++i) {
        // Fills the table with consecutive numbers from 64: slot 0 holds 64, slot 5 holds 69. It
        // is done in the constructor so that init can draw from it.
        NPCs[i] = 64 + static_cast<int32_t>(i);
    }
}

void SpellProp_SummonMonster::init(int, engine::SceneObject* SpellCaster) {
    caster = SpellCaster;
    damagetype = Type::aid;
    // Range excludes its upper bound, so passing the size keeps the index inside the table. The
    // choice is made once per init and kept in RndNPC.
    RndNPC = NPCs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(NPCs.size())))];
}

void SpellProp_Tym::onHitPlayer() {
    if (GKCharacter* player = GKCharacter::Instance) {
        // Assigned, not added: a second hit restarts the 15 instead of stacking on what is left.
        player->ParalyzeTimer = 15.0f;
    }
    Message(String1(355));
}

} // namespace Hollowmark
