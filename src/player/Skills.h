#pragma once

#include "core/GKEBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// The player's three attributes and twenty skills, and the game's dice.
class Skills : public GKEBase {
public:
    static constexpr int SkillAttack = 1;
    static constexpr int SkillDefense = 2;
    static constexpr int SkillUnarmed = 3;
    static constexpr int SkillSword = 4;
    static constexpr int SkillAxe = 5;
    static constexpr int SkillMace = 6;
    static constexpr int SkillMissile = 7;
    static constexpr int SkillMana = 8;
    static constexpr int SkillLore = 9;
    static constexpr int SkillCasting = 10;
    static constexpr int SkillTraps = 11;
    static constexpr int SkillSearch = 12;
    static constexpr int SkillTrack = 13;
    static constexpr int SkillSneak = 14;
    static constexpr int SkillRepair = 15;
    static constexpr int SkillCharm = 16;
    static constexpr int SkillPicklock = 17;
    static constexpr int SkillAcrobat = 18;
    static constexpr int SkillAppraise = 19;
    static constexpr int SkillSwimming = 20;

    enum class SkillRollResult : int32_t { CriticalFailure = -1, Failure = 0, Success = 1, CriticalSuccess = 2 };

    int32_t STR = 0;
    int32_t DEX = 0;
    int32_t INT = 0;
    int32_t Attack = 0;
    int32_t Defense = 0;
    int32_t Unarmed = 0;
    int32_t Sword = 0;
    int32_t Axe = 0;
    int32_t Mace = 0;
    int32_t Missile = 0;
    int32_t ManaSkill = 0;
    int32_t Lore = 0;
    int32_t Casting = 0;
    int32_t Traps = 0;
    int32_t Search = 0;
    int32_t Track = 0;
    int32_t Sneak = 0;
    int32_t Repair = 0;
    int32_t Charm = 0;
    int32_t PickLock = 0;
    int32_t Acrobat = 0;
    int32_t Appraise = 0;
    int32_t Swimming = 0;

    // skillValue + a die of 0 to 29 - targetValue, graded; logs the roll.
    static SkillRollResult SkillRoll(int skillValue, int targetValue);
    // True when CheckValue is below the skill of that number.
    bool TrySkill(int SkillToUse, int CheckValue) const;
    // -1 for a number outside 1 to 20.
    int GetSkill(int SkillNo) const;
    // Stored unchanged (no cap) for numbers 1 to 20.
    void SetSkill(int SkillNo, int SkillPoints);
    // Raised by SkillPoints, capped at 30; a raised Mana skill sets the maximum mana to three times it.
    void AdvanceSkill(int SkillNo, int SkillPoints);
    // Raised only when the player has at least SkillPointCost training points (which are not spent here).
    void AdvanceSkill(int SkillNo, int SkillPoints, int SkillPointCost);
    std::string GetSkillName(int skillNo) const;
    void InitSkills();
    // (governing attribute - skill) / 5, not below 0.
    static int getSkillAttributeBonus(int skillNo);
    // A die of minRoll to MaxRoll - 1 moved by the player's luck: lucky +5 (up to MaxRoll), cursed -5 (down to 0).
    static int DiceRoll(int minRoll, int MaxRoll);
    // Reports on the message scroll the creatures within Range of the origin by their busiest compass direction;
    // a failed check reports a made-up count and direction.
    static void TrackMonsters(engine::SceneObject& origin, float Range, bool SkillCheckPassed);
    // 0 north to 7 north-west: the compass direction from one world position to another.
    static int CompassDirection(const glm::vec3& from, const glm::vec3& to);

private:
    int32_t* SkillField(int SkillNo);
    int32_t AttributeOf(int SkillNo) const;
};

} // namespace Hollowmark
