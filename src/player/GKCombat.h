#pragma once

#include "player/Combat.h"
#include "player/Skills.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class AudioSource;
class SceneObject;
struct RaycastHit;
struct Ray;
} // namespace engine

namespace Hollowmark {

class GKCharacter;
class NPC;
class ObjectInteraction;
class WeaponMelee;
class WeaponRanged;

// The GK games' attack cycle on the player's scene object: a charge built while the pointer is held on the view,
// a melee blow that lands 0.4 s after the release along the view ray, or one piece of ammunition launched from
// the inventory. Its static rules also settle the creatures' blows.
class GKCombat : public Combat {
public:
    static inline GKCombat* instance = nullptr;

    engine::Ref<WeaponMelee> currWeapon;        // the wielded melee weapon, none for bare hands
    engine::Ref<WeaponRanged> currWeaponRanged; // the wielded missile weapon
    engine::Ref<ObjectInteraction> currentAmmo; // chosen when a ranged charge began
    std::string CurrentStrike;                  // "Slash", "Bash" or "Stab"
    int16_t CurrentStrikeAnimation = 0;         // 0 slash, 2 bash, 4 stab

    static int DamageImpactStart();
    static int DamageImpactEnd();

    void Awake() override;
    void OnDestroy() override;

    void PlayerCombatIdle() override;
    void CombatBegin() override;
    void CombatCharging() override;
    void ExecuteRanged(float charge) override;
    void ReleaseAttack() override;
    engine::Routine ExecuteMelee(std::string StrikeType, float StrikeCharge) override;

    bool IsMelee() const;
    std::string GetWeapon() const;
    int16_t GetWeaponOffset() const;
    int16_t GetHandOffset() const;
    float GetWeaponSpeed() const;
    std::string GetStrikeType() const;
    int16_t GetStrikeOffset() const;
    bool LaunchAmmo(float charge);

    // ---- The hit rules.
    static void PC_Hits_NPC(GKCharacter& playerGK, WeaponMelee* currentWeapon, const std::string& StrikeName,
                            float StrikeCharge, NPC* npc, engine::SceneObject* hit);
    static void NPC_Hits_PC(GKCharacter& playerGK, NPC& npc);
    static void NPC_Hits_NPC(NPC& targetNPC, NPC& originNPC);
    static int GetPlayerBaseDamage(WeaponMelee* currentWeapon, const std::string& StrikeName);
    static int CalcFlankingBonus(int attacker, int defender);
    static int16_t DamageRoll(int16_t NoOfRolls, int16_t Die);
    // The dice of a damage value m: m / 6 sixes and one die of m % 6.
    static int DiceOf(int m);
    static int CalcAttackChargeDamage(int16_t Strikecharge, int16_t MinCharge, int16_t MaxCharge, int16_t BaseDamage);
    static int CritMultiplier();
    static bool RollForCritDamage(int16_t& Damage, Skills::SkillRollResult rollresult);
    // The player's skill of a weapon table skill value (see the cpp for the reading), Unarmed without a weapon.
    static int WeaponSkillNo(const WeaponMelee* weapon);

    // Sound effect `index` of the music controller's clips on `source`, while sound effects are on.
    static void PlayEffectOn(engine::AudioSource* source, int index);
    // Where the view ray of a blow goes: through the view's centre in mouse look, else through the pointer.
    static bool BlowRay(engine::Ray& ray);

private:
    void SetWeaponRow(int row) const;
};

} // namespace Hollowmark
