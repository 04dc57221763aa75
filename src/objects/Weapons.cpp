/*
 * Turns the item id, link and quality of weapons, rings and shields into combat figures, and their
 * equip events into player state. Figures are read from the loaded object tables on each call, and
 * a missing table or row counts as zero. Equipping in the weapon hand sets the current weapon in
 * GKCombat, and unequipping clears it. Rings and shields start a spell effect when worn and hold
 * it in SpellEffectApplied, which the unequip event reads to end it.
 */
#include "objects/Ring.h"
#include "objects/Shield.h"
#include "objects/WeaponMelee.h"
#include "objects/WeaponRanged.h"

#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffect.h"
#include "hud/InteractionModeControl.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

const ObjectDatLoader* Tables() {
    // Null while there is no world or its tables are not loaded; the callers test for this.
    const GameWorldController* world = GameWorldController::instance;
    return world ? world->objDat.get() : nullptr;
}

// Row `id` of the weapon table; ids past its 16 rows read as zero.
ObjectDatLoader::MeleeData MeleeRow(int id) {
    const ObjectDatLoader* t = Tables();
    if (!t || id < 0 || id >= static_cast<int>(t->weaponStats.size())) {
        return {};
    }
    return t->weaponStats[static_cast<size_t>(id)];
}

constexpr int BareHands = 15;

bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// GK1's talismans become identified when looked at and have their own text.
bool TalismanLook(Equipment& item, int talismanId, int text) {
    // On false nothing has been changed or printed, which lets the LookAt methods go on to the
    // ordinary look with a plain "or".
    if (GKEBase::_RES != GKEBase::GAME_GK1 || item.item_id() != talismanId) {
        return false;
    }
    item.heading(7);
    Equipment::AddMessage(Equipment::Str(1, StringController::str_you_see_) + Equipment::Str(1, text));
    return true;
}

} // namespace

// ---- Weapon.

int Weapon::WeaponHand() {
    // Handedness is read on each call, and without a player the right hand is assumed.
    const GKCharacter* player = GKCharacter::Instance;
    return player && player->isLefty ? 8 : 7;
}

int Weapon::ShieldHand() {
    return WeaponHand() == 7 ? 8 : 7;
}

bool Weapon::use() {
    // With something in hand, the use applies that object to the weapon and leaves the interaction
    // mode alone.
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return Equipment::ActivateByObject(inHand);
    }
    const ObjectInteraction* o = objInt();
    // Only the weapon lying in the weapon hand toggles the mode. Any mode other than attack
    // becomes attack; attack becomes use.
    if (o && o->inventorySlot == WeaponHand()) {
        Character::InteractionMode = Character::InteractionMode == Character::InteractionModeAttack
                                         ? Character::InteractionModeUse
                                         : Character::InteractionModeAttack;
    }
    InteractionModeControl::UpdateNow = true;
    return true;
}

bool Weapon::EquipEvent(int16_t slotNo) {
    GKCombat* combat = GKCombat::instance;
    if (combat && slotNo == WeaponHand()) {
        // Only the pointer matching the weapon's own class is set, and the other keeps its value.
        // A weapon of neither class sets none.
        if (auto* ranged = dynamic_cast<WeaponRanged*>(this)) {
            combat->currWeaponRanged = ranged;
        } else if (auto* melee = dynamic_cast<WeaponMelee*>(this)) {
            combat->currWeapon = melee;
        }
    }
    return true;
}

bool Weapon::UnEquipEvent(int16_t slotNo) {
    GKCombat* combat = GKCombat::instance;
    if (combat && slotNo == WeaponHand()) {
        // Both pointers are cleared, so the kind of weapon being put away need not be known.
        combat->currWeapon = nullptr;
        combat->currWeaponRanged = nullptr;
    }
    return false;
}

// ---- WeaponMelee.

int16_t WeaponMelee::GetSlash() const {
    // Melee weapons use their item id directly as the row, so ids 0 to 15 have figures of their
    // own.
    return static_cast<int16_t>(MeleeRow(item_id()).Slash);
}
int16_t WeaponMelee::GetBash() const {
    return static_cast<int16_t>(MeleeRow(item_id()).Bash);
}
int16_t WeaponMelee::GetStab() const {
    return static_cast<int16_t>(MeleeRow(item_id()).Stab);
}
int16_t WeaponMelee::GetMinCharge() const {
    return static_cast<int16_t>(MeleeRow(item_id()).MinCharge);
}
int16_t WeaponMelee::GetMaxCharge() const {
    return static_cast<int16_t>(MeleeRow(item_id()).MaxCharge);
}
int WeaponMelee::GetSkill() const {
    return MeleeRow(item_id()).Skill;
}
int WeaponMelee::GetWeaponSpeed() const {
    return MeleeRow(item_id()).WeaponSpeed;
}
int16_t WeaponMelee::getMeleeSlash() {
    return static_cast<int16_t>(MeleeRow(BareHands).Slash);
}
int16_t WeaponMelee::getMeleeBash() {
    return static_cast<int16_t>(MeleeRow(BareHands).Bash);
}
int16_t WeaponMelee::getMeleeStab() {
    return static_cast<int16_t>(MeleeRow(BareHands).Stab);
}
int16_t WeaponMelee::GetMeleeMinCharge() {
    return static_cast<int16_t>(MeleeRow(BareHands).MinCharge);
}
int16_t WeaponMelee::GetMeleeMaxCharge() {
    return static_cast<int16_t>(MeleeRow(BareHands).MaxCharge);
}
int WeaponMelee::GetMeleeWeaponSpeed() {
    return MeleeRow(BareHands).WeaponSpeed;
}

int16_t WeaponMelee::getDurability() {
    // The enchantment's bonus counts here, while repairEstimate gives the bare table value.
    return static_cast<int16_t>(MeleeRow(item_id()).Durability + DurabilityBonus());
}

int WeaponMelee::repairEstimate() {
    return MeleeRow(item_id()).Durability;
}

int WeaponMelee::IconOfQuality(int q) {
    // A lower quality gives a higher icon number: quality 10 gives 4, 20 gives 3, 40 gives 2 and
    // 60 gives 1.
    if (q >= 1 && q <= 15) {
        return 4;
    }
    if (q >= 16 && q <= 30) {
        return 3;
    }
    if (q >= 31 && q <= 45) {
        return 2;
    }
    return 1;
}

void WeaponMelee::UpdateQuality() {
    EquipIconIndex = IconOfQuality(quality());
}

bool WeaponMelee::LookAt() {
    return TalismanLook(*this, Quest::TalismanSword, 268) || Equipment::LookAt();
}

int16_t WeaponMelee::DamageBonus() {
    // The bonus runs through odd numbers. In GK2 links 452 to 455 give 1, 3, 5 and 7; otherwise
    // links 456 to 463 give 1 up to 15.
    const int l = link();
    if (IsGK2()) {
        return static_cast<int16_t>(l >= 452 && l <= 455 ? 2 * l - 903 : 0);
    }
    return static_cast<int16_t>(l >= 456 && l <= 463 ? 2 * l - 911 : 0);
}

int16_t WeaponMelee::AccuracyBonus() {
    const int l = link();
    // The accuracy links end just below the first damage link of the same game, so one link never
    // gives both bonuses. Link 448 gives 1 and link 450 gives 5.
    const int last = IsGK2() ? 451 : 455;
    return static_cast<int16_t>(l >= 448 && l <= last ? 2 * l - 895 : 0);
}

void WeaponMelee::onHit(engine::SceneObject* target) {
    GKCharacter* player = GKCharacter::Instance;
    // A hit without a target, an enchantment value of 1 or a player with magic casts nothing.
    if (!target || enchantment() != 1 || !player || !player->PlayerMagic) {
        return;
    }
    // Cast at once on what was hit: rule 0 (the target), cast type 0 (immediate).
    player->PlayerMagic->CastEnchantmentImmediate(player->sceneObject(), target, GetActualSpellIndex(), 0, 0);
}

// ---- WeaponRanged.

int WeaponRanged::AmmoType() {
    const ObjectDatLoader* t = Tables();
    // Launcher rows count from item id 24, so id 26 reads row 2. A lower id makes the row
    // negative, which the range test turns into 0.
    const int row = item_id() - 24;
    return t && row >= 0 && row < static_cast<int>(t->rangedStats.size())
               ? t->rangedStats[static_cast<size_t>(row)].ammo
               : 0;
}

int WeaponRanged::Damage() {
    const ObjectDatLoader* t = Tables();
    // The same row rule as in AmmoType; the two must stay alike for ammunition and damage to come
    // from one launcher.
    const int row = item_id() - 24;
    return t && row >= 0 && row < static_cast<int>(t->rangedStats.size())
               ? t->rangedStats[static_cast<size_t>(row)].damage
               : 0;
}

// ---- Rings and shields.

SpellEffect* Ring::StartWornEffect(Equipment& item) {
    // Shared by rings and shields. Null means that no effect was started, as for spells 464 to
    // 479, so callers must allow for it.
    const int spell = item.GetActualSpellIndex();
    GKCharacter* player = GKCharacter::Instance;
    if (item.enchantment() != 1 || (spell >= 464 && spell <= 479) || !player || !player->PlayerMagic) {
        return nullptr;
    }
    // Rule 1 (the caster), cast type 1 (equipped).
    SpellEffect* effect = player->PlayerMagic->CastEnchantment(player->sceneObject(), nullptr, spell, 1, 1);
    if (effect) {
        effect->Permanent = true;
    }
    return effect;
}

int Ring::GetActualSpellIndex() {
    // Ring links are offset by 512: link 520 is spell 8.
    return link() - 512;
}

bool Ring::EquipEvent(int16_t slotNo) {
    // Slots 9 and 10 are the ones where a ring takes effect; in another slot the event still
    // returns true but casts nothing.
    if (slotNo == 9 || slotNo == 10) {
        if (enchantment() == 1) {
            SpellEffectApplied = StartWornEffect(*this);
        }
    }
    return true;
}

bool Ring::UnEquipEvent(int16_t slotNo) {
    SpellEffect* effect = SpellEffectApplied.get();
    // The talisman ring is left out, so taking it off does not cancel its effect. True is returned
    // only when an effect was cancelled.
    if ((slotNo == 9 || slotNo == 10) && item_id() != Quest::TalismanRing && effect) {
        effect->CancelEffect();
        return true;
    }
    return false;
}

bool Ring::use() {
    return false;
}

int16_t Ring::Protection() {
    return ProtectionBonus();
}

int16_t Ring::getDurability() {
    return DurabilityBonus();
}

bool Ring::LookAt() {
    return TalismanLook(*this, Quest::TalismanRing, 269) || Equipment::LookAt();
}

int Shield::GetActualSpellIndex() {
    // Shields use their own offset: link 700 is spell 460.
    return link() - 240;
}

int16_t Shield::Protection() {
    const ObjectDatLoader* t = Tables();
    // Shield rows of the armour table count from item id 32.
    const int row = item_id() - 32;
    const int table = t && row >= 0 && row < static_cast<int>(t->armourStats.size())
                          ? t->armourStats[static_cast<size_t>(row)].protection
                          : 0;
    // The table value is scaled by quality over 64, rounded down, and 1 is added. A table value of
    // 4 at quality 32 gives 128 >> 6 = 2, then 3 before the enchantment's bonus.
    return static_cast<int16_t>(ProtectionBonus() + ((table * quality()) >> 6) + 1);
}

bool Shield::EquipEvent(int16_t slotNo) {
    // Condition and spell are brought up to date only in the shield hand, which depends on the
    // player's handedness.
    if (slotNo == Weapon::ShieldHand()) {
        Equipment::UpdateQuality();
        if (enchantment() == 1) {
            SpellEffectApplied = Ring::StartWornEffect(*this);
        }
    }
    return true;
}

// Unlike the rings, nothing ended a shield's effect when it was put away: the spell of a shield that is no longer
// held ends as a ring's does.
bool Shield::UnEquipEvent(int16_t slotNo) {
    SpellEffect* effect = SpellEffectApplied.get();
    if (slotNo == Weapon::ShieldHand() && effect) {
        effect->CancelEffect();
        // Clearing the reference keeps a second unequip event from cancelling the same effect
        // again.
        SpellEffectApplied = nullptr;
        return true;
    }
    return false;
}

bool Shield::LookAt() {
    return TalismanLook(*this, Quest::TalismanShield, 266) || Equipment::LookAt();
}

} // namespace Hollowmark
