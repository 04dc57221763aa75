/*
 * Settles blows between the player and creatures, and between two creatures. When the player is
 * involved, a score made of skills, flanking and bonuses is rolled against a defence through
 * Skills::SkillRoll, and the result decides whether dice damage is applied, multiplied or
 * withheld. Blows between creatures use a simpler single roll against the difference of defence
 * and dexterity. The arithmetic is mostly on integers, so divisions drop their remainders and
 * their order matters.
 */
#include "player/GKCombat.h"

#include "core/ObjectDatLoader.h"
#include "creatures/NPC.h"
#include "cutscenes/MusicController.h"
#include "geometry/Impact.h"
#include "objects/WeaponMelee.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

namespace {

// R(a..b), both ends included.
int R(int a, int b) {
    // Random::Range leaves out its upper bound, hence the added 1.
    return engine::Random::Range(a, b + 1);
}

void Blood(NPC& npc, glm::vec3 at) {
    const ObjectInteraction* o = npc.objInt();
    Impact::SpawnHitImpact(Impact::ImpactBlood(), at, o ? o->GetHitFrameStart() : 45, o ? o->GetHitFrameEnd() : 49);
}

bool SameText(const std::string& a, const char* b) {
    const std::string_view v(b);
    // The lengths must match first, because this form of std::equal reads as many characters from
    // the second text as the first one has. The casts keep negative char values out of
    // std::tolower, where they are undefined.
    return a.size() == v.size() && std::equal(a.begin(), a.end(), v.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Strength of critter row 63, which the player's blows add as a bonus.
int BonusStrength() {
    // Without a world or its object data the bonus is simply 0.
    const GameWorldController* world = GameWorldController::instance;
    return world && world->objDat ? world->objDat->critterStats[63].Strength : 0;
}

void LogDamage(int base, int final) {
    engine::Log("Base Damage = " + std::to_string(static_cast<int16_t>(base)) +
                " Final Damage = " + std::to_string(static_cast<int16_t>(final)));
}

} // namespace

// Distance between two headings on a ring of eight, taken the shorter way round: 0 for equal
// headings, 4 for opposite ones. Attacker 7 and defender 1 give -6, wrapped to 2; attacker 1 and
// defender 7 give 6, folded to 8 - 6 = 2. Both headings must lie in 0 to 7, since only one wrap is
// made.
int GKCombat::CalcFlankingBonus(int attacker, int defender) {
    int d = defender - attacker;
    if (d < 0) {
        d += 8;
    }
    return d <= 4 ? d : 8 - d;
}

int16_t GKCombat::DamageRoll(int16_t NoOfRolls, int16_t Die) {
    if (NoOfRolls <= 0 || Die == 0) {
        return 0;
    }
    int sum = 0;
    for (int i = 0; i < NoOfRolls; ++i) {
        sum += R(1, Die);
    }
    return static_cast<int16_t>(sum);
}

// For m = 14 this rolls two six-sided dice and one die of 2, a total of 3 to 14. The highest total
// equals m, and a zero or negative m gives 0.
int GKCombat::DiceOf(int m) {
    int sum = 0;
    if (m >= 6) {
        sum += DamageRoll(static_cast<int16_t>(m / 6), 6);
    }
    if (m % 6 > 0) {
        sum += R(1, m % 6);
    }
    return sum;
}

int GKCombat::CalcAttackChargeDamage(int16_t Strikecharge, int16_t MinCharge, int16_t MaxCharge, int16_t BaseDamage) {
    // A charge factor of 128 leaves the damage unchanged, because the shift divides by 128. With
    // base 20, range 64 to 128 and charge 50, the factor is 64 + 32 = 96 and the result 1920 >> 7
    // = 15.
    return (BaseDamage * (MinCharge + Strikecharge * (MaxCharge - MinCharge) / 100)) >> 7;
}

int GKCombat::CritMultiplier() {
    // The sum runs from 48 to 78, so the division gives 1 for rolls 0 to 15 and 2 for 16 to 30. A
    // critical hit therefore doubles the damage only about half the time.
    return (R(0, 30) + 48) / 32;
}

bool GKCombat::RollForCritDamage(int16_t& Damage, Skills::SkillRollResult rollresult) {
    if (rollresult != Skills::SkillRollResult::CriticalSuccess) {
        return false;
    }
    Damage = static_cast<int16_t>(Damage * CritMultiplier());
    return true;
}

int GKCombat::GetPlayerBaseDamage(WeaponMelee* currentWeapon, const std::string& StrikeName) {
    if (SameText(StrikeName, "Slash")) {
        return currentWeapon ? currentWeapon->GetSlash() : WeaponMelee::getMeleeSlash();
    }
    if (SameText(StrikeName, "Bash")) {
        return currentWeapon ? currentWeapon->GetBash() : WeaponMelee::getMeleeBash();
    }
    // Any name other than slash or bash, an empty one included, counts as a stab.
    return currentWeapon ? currentWeapon->GetStab() : WeaponMelee::getMeleeStab();
}

// The weapon table's skill values are those the weapon classes read (3 sword, 4 axe, 5 mace), one below the
// player's skill numbers (4 Sword, 5 Axe, 6 Mace): a blow is rolled with the skill of its weapon's class.
int GKCombat::WeaponSkillNo(const WeaponMelee* weapon) {
    return weapon ? weapon->GetSkill() + 1 : Skills::SkillUnarmed;
}

void GKCombat::PC_Hits_NPC(GKCharacter& playerGK, WeaponMelee* currentWeapon, const std::string& StrikeName,
                           float StrikeCharge, NPC* npc, engine::SceneObject* hit) {
    if (!npc) {
        return;
    }
    const Skills* skills = playerGK.PlayerSkills.get();
    const auto skill = [skills](int no) { return skills ? skills->GetSkill(no) : 0; };
    int f = 0;
    if (ObjectInteraction* o = npc->objInt()) {
        o->UpdatePosition();
        f = CalcFlankingBonus(playerGK.currentHeading, o->heading);
    }
    const GameWorldController* world = GameWorldController::instance;
    const int difficulty = world ? world->difficulty : 1;
    // With flanking 2, attack 15, weapon skill 12, DEX 20 and difficulty 0, the score is 2 + 7 +
    // 12 + 2 + 7 = 30. A weapon adds its accuracy below.
    int s = f + skill(Skills::SkillAttack) / 2 + skill(WeaponSkillNo(currentWeapon)) + (skills ? skills->DEX : 0) / 7 +
            (difficulty == 0 ? 7 : 0);
    int16_t min = WeaponMelee::GetMeleeMinCharge();
    int16_t max = WeaponMelee::GetMeleeMaxCharge();
    int bonus = BonusStrength() / 6 + skill(Skills::SkillUnarmed) / 5;
    if (currentWeapon) {
        s += currentWeapon->AccuracyBonus();
        min = currentWeapon->GetMinCharge();
        max = currentWeapon->GetMaxCharge();
        // Replaces the bare-handed bonus rather than adding to it: the unarmed skill no longer
        // counts and the strength share falls from a sixth to a ninth.
        bonus = currentWeapon->DamageBonus() + BonusStrength() / 9;
    }
    const auto l = static_cast<int16_t>(GetPlayerBaseDamage(currentWeapon, StrikeName) + bonus);
    const int charge = static_cast<int>(StrikeCharge);
    // Charge scales the dice but not the flanking bonus. With dice 10, range 64 to 128, charge 50
    // and flanking 2, this is 2 + (960 >> 7) = 9. The floor of 2 applies before any critical
    // multiplier.
    auto damage = static_cast<int16_t>(std::max(2, f + ((DiceOf(l) * (min + (max - min) * charge / 100)) >> 7)));
    const Skills::SkillRollResult r = Skills::SkillRoll(s, npc->Defence());
    RollForCritDamage(damage, r);
    if (r == Skills::SkillRollResult::Success || r == Skills::SkillRollResult::CriticalSuccess) {
        LogDamage(l, damage);
        const glm::vec3 at = npc->GetImpactPoint();
        if (r == Skills::SkillRollResult::CriticalSuccess) {
            // A critical hit shows a second splash, slightly above the ordinary one.
            Blood(*npc, at + glm::vec3(0.0f, 0.1f, 0.0f));
        }
        npc->ApplyAttack(damage, &playerGK.sceneObject());
        Blood(*npc, at);
        if (currentWeapon) {
            currentWeapon->onHit(hit);
        }
        return;
    }
    // A miss is still passed on, with zero damage and the player as its source.
    npc->ApplyAttack(0, &playerGK.sceneObject());
    if (npc->npc_aud) {
        npc->npc_aud->PlayCombatMissed();
    }
    if (r == Skills::SkillRollResult::CriticalFailure && currentWeapon) {
        const int durability = currentWeapon->getDurability();
        // Only a weapon at durability 30 or less can wear from a fumble. The creature's roll must
        // exceed the durability: a roll of 12 against 5 costs 7, against 20 nothing.
        if (durability <= 30) {
            currentWeapon->SelfDamage(static_cast<int16_t>(std::max(0, R(0, npc->EquipDamage()) - durability)));
        }
    }
}

void GKCombat::NPC_Hits_PC(GKCharacter& playerGK, NPC& npc) {
    const int f = CalcFlankingBonus(npc.heading(), playerGK.currentHeading);
    const Skills* skills = playerGK.PlayerSkills.get();
    const auto skill = [skills](int no) { return skills ? skills->GetSkill(no) : 0; };
    const GKCombat* combat = instance;
    const WeaponMelee* weapon = combat ? combat->currWeapon.get() : nullptr;
    const int armour = playerGK.playerInventory ? playerGK.playerInventory->ArmourProtection() : 0;
    const int score = npc.CurrentAttackScore() + npc.EquipDamage() / 2 + R(0, 4) + f + 7;
    const int target = skill(Skills::SkillDefense) + armour + skill(WeaponSkillNo(weapon)) / 2;
    Skills::SkillRollResult r = Skills::SkillRoll(score, target);
    // Outside GK2, item 124 cannot miss: both kinds of failure become a plain success, while a
    // critical success stays as rolled.
    if (_RES != GAME_GK2 && npc.item_id() == 124 &&
        (r == Skills::SkillRollResult::Failure || r == Skills::SkillRollResult::CriticalFailure)) {
        r = Skills::SkillRollResult::Success;
    }
    if (r != Skills::SkillRollResult::Success && r != Skills::SkillRollResult::CriticalSuccess) {
        return;
    }
    const auto b = static_cast<int16_t>(std::max(2, npc.CurrentAttackDamage() + npc.Strength() / 5));
    const int m = r == Skills::SkillRollResult::CriticalSuccess ? b * CritMultiplier() : b;
    const int t = DiceOf(m);
    // The dice total is only the ceiling of a second roll. Attack damage 10 and strength 15 give
    // 13; doubled to 26 the dice might total 15, and the player loses 2 to 15. A total of 1 is
    // caught first, as it would make the range run backwards.
    const auto final = static_cast<int16_t>(t < 2 ? 2 : R(2, t));
    LogDamage(b, final);
    playerGK.ApplyDamage(final, npc.sceneObject());
    MusicController::LastAttackCounter = 10.0f;
    PlayEffectOn(playerGK.aud.get(), MusicController::SOUND_EFFECT_MELEE_HIT_1);
}

void GKCombat::NPC_Hits_NPC(NPC& targetNPC, NPC& originNPC) {
    const int a = targetNPC.Defence();
    const int b = originNPC.Dexterity();
    const int c = R(-1, 30);
    const int damage = R(1, originNPC.CurrentAttackDamage());
    // A roll of -1 always misses and 30 always hits. Between them the roll must reach the
    // defence's lead over dexterity, at least 1: defence 20 against dexterity 12 needs 8 or more.
    if (c < 0 || (c < std::max(1, a - b) && c != 30)) {
        return;
    }
    targetNPC.ApplyAttack(static_cast<int16_t>(damage), &originNPC.sceneObject());
    Blood(targetNPC, targetNPC.GetImpactPoint());
    PlayEffectOn(originNPC.audCombat.get(), MusicController::SOUND_EFFECT_MELEE_HIT_1);
}

} // namespace Hollowmark
