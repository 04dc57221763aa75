/*
 * Keeps the player's twenty numbered skills and rolls dice against them. Reads, writes and resets
 * by number go through SkillField, which turns the number into a member, so its table decides
 * which skill a number means. Raising a skill also marks the statistics panel for redraw and, for
 * mana, recalculates the player's maximum. The rolls, the attribute bonus and the monster tracking
 * build on these values or on the shared player, HUD and string singletons, which may be null and
 * are tested before use.
 */
#include "player/Skills.h"

#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/StatsDisplay.h"
#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Hollowmark {

// The margin of skill over target plus a random draw picks one of four bands, tested from the top
// down. Skill 20 against target 15 with a draw of 10 scores 15, a Failure; a draw of 11 scores 16,
// a Success.
Skills::SkillRollResult Skills::SkillRoll(int skillValue, int targetValue) {
    const int score = skillValue + engine::Random::Range(0, 30) - targetValue;
    SkillRollResult result;
    const char* text;
    if (score >= 29) {
        result = SkillRollResult::CriticalSuccess;
        text = " (CritSuccess)";
    } else if (score >= 16) {
        result = SkillRollResult::Success;
        text = " (Success)";
    } else if (score >= 3) {
        result = SkillRollResult::Failure;
        text = " (Fail)";
    } else {
        result = SkillRollResult::CriticalFailure;
        text = " (CritFail)";
    }
    engine::Logf("Skill roll {} vs {} Score = {}{}", skillValue, targetValue, score, text);
    return result;
}

// No dice here: the skill must exceed the check value, so a tie fails. An unknown skill number
// reads as -1 and fails any check of -1 or more.
bool Skills::TrySkill(int SkillToUse, int CheckValue) const {
    return CheckValue < GetSkill(SkillToUse);
}

// Skill numbers start at 1, hence the minus 1. Reordering the table changes which member a number
// reads and writes. Numbers outside 1 to 20 give null, which callers taking arbitrary numbers must
// test.
int32_t* Skills::SkillField(int SkillNo) {
    int32_t* fields[] = {&Attack,    &Defense, &Unarmed,  &Sword,   &Axe,      &Mace,    &Missile,
                         &ManaSkill, &Lore,    &Casting,  &Traps,   &Search,   &Track,   &Sneak,
                         &Repair,    &Charm,   &PickLock, &Acrobat, &Appraise, &Swimming};
    return SkillNo >= 1 && SkillNo <= 20 ? fields[SkillNo - 1] : nullptr;
}

int Skills::GetSkill(int SkillNo) const {
    // The cast only lets this const method share the lookup; nothing is written through the
    // pointer.
    const int32_t* field = const_cast<Skills*>(this)->SkillField(SkillNo);
    return field ? *field : -1;
}

// Every call, whatever the number, redraws the statistics panel.
void Skills::SetSkill(int SkillNo, int SkillPoints) {
    if (int32_t* field = SkillField(SkillNo)) {
        *field = SkillPoints;
    }
    StatsDisplay::UpdateNow = true;
}

// The sum is capped at 30: 28 plus 5 stores 30.
void Skills::AdvanceSkill(int SkillNo, int SkillPoints) {
    StatsDisplay::UpdateNow = true;
    int32_t* field = SkillField(SkillNo);
    if (!field) {
        return;
    }
    *field = std::min(*field + SkillPoints, 30);
    // Maximum mana is derived from the skill, so it is recalculated after the new value is stored:
    // skill 30 gives 90. SetSkill does not do this.
    if (SkillNo == SkillMana) {
        if (auto* player = GKCharacter::Instance; player && player->PlayerMagic) {
            player->PlayerMagic->MaxMana(3 * ManaSkill);
        }
    }
}

// Having exactly the cost is enough. The cost is only compared here; TrainingPoints stays as it
// was. Without a player the advance is refused as well.
void Skills::AdvanceSkill(int SkillNo, int SkillPoints, int SkillPointCost) {
    const GKCharacter* player = GKCharacter::Instance;
    if (player && player->TrainingPoints >= SkillPointCost) {
        AdvanceSkill(SkillNo, SkillPoints);
        return;
    }
    if (GKHUD* hud = GKHUD::instance; hud && hud->MessageScroll && StringController::instance) {
        hud->MessageScroll->Add(
            StringController::instance->GetString(1, StringController::str_you_are_not_ready_to_advance_));
    }
}

std::string Skills::GetSkillName(int skillNo) const {
    // Skill names are consecutive strings in block 2, so skill 1 is string 32.
    return StringController::instance ? StringController::instance->GetString(2, skillNo + 31) : "";
}

int Skills::DiceRoll(int minRoll, int MaxRoll) {
    const int r = engine::Random::Range(minRoll, MaxRoll);
    const GKCharacter* player = GKCharacter::Instance;
    // Luck shifts the draw by 5 and never above MaxRoll. The cursed floor is 0, not minRoll: with
    // a range of 1 to 20, a draw of 3 becomes 0. No player counts as neutral.
    switch (player ? player->isLucky() : GKCharacter::LuckState::Neutral) {
    case GKCharacter::LuckState::Lucky:
        return std::min(r + 5, MaxRoll);
    case GKCharacter::LuckState::Cursed:
        return std::min(std::max(r - 5, 0), MaxRoll);
    default:
        return r;
    }
}

// Height is ignored, and each of the eight sectors is centred on its direction. Equal positions
// give 0, north.
int Skills::CompassDirection(const glm::vec3& from, const glm::vec3& to) {
    const float degrees = glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); // 0 north, 90 east
    const int sector = static_cast<int>(std::lround(degrees / 45.0f));
    // The rounded sector runs from -4 to 4, and C++ remainders keep the sign, so 8 is added before
    // the second remainder. Due west is -90 degrees, sector -2, which becomes 6.
    return ((sector % 8) + 8) % 8;
}

void Skills::TrackMonsters(engine::SceneObject& origin, float Range, bool SkillCheckPassed) {
    const StringController* strings = StringController::instance;
    GKHUD* hud = GKHUD::instance;
    auto text = [strings](int number) { return strings ? strings->GetString(1, number) : std::string(); };
    auto report = [hud](const std::string& line) {
        if (hud && hud->MessageScroll) {
            hud->MessageScroll->Add(line);
        }
    };
    // A failed check reports a random count and direction without looking at the scene, so the
    // player cannot tell it from a real reading.
    if (!SkillCheckPassed) {
        const int direction = engine::Random::Range(0, 8);
        const int count = engine::Random::Range(0, 5);
        const int countText = count == 0   ? StringController::str_you_detect_no_monster_activity_
                              : count == 1 ? StringController::str_you_detect_a_creature_
                              : count <= 3 ? StringController::str_you_detect_a_few_creatures_
                                           : StringController::str_you_detect_the_activity_of_many_creatures_;
        // The direction is added to the string number, so the direction strings must follow north
        // in CompassDirection's order.
        report(text(countText) + text(StringController::str_to_the_north + direction));
        return;
    }
    std::array<int, 8> counts{};
    const glm::vec3 from = origin.transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(from, Range)) {
        if (collider->sceneObject().GetComponent<NPC>()) {
            // CompassDirection returns 0 to 7, which keeps the index inside the array.
            ++counts[static_cast<size_t>(CompassDirection(from, collider->transform().position()))];
        }
    }
    const auto busiest = std::max_element(counts.begin(), counts.end()); // the first of equal counts
    if (*busiest == 0) {
        report(text(StringController::str_you_detect_no_monster_activity_));
        return;
    }
    // Only the fullest sector is reported, not the total: two creatures north and three east read
    // as a few to the east.
    const int countText = *busiest == 1   ? StringController::str_you_detect_a_creature_
                          : *busiest <= 3 ? StringController::str_you_detect_a_few_creatures_
                                          : StringController::str_you_detect_the_activity_of_many_creatures_;
    report(text(countText) + text(StringController::str_to_the_north + static_cast<int>(busiest - counts.begin())));
}

void Skills::InitSkills() {
    STR = DEX = INT = 0;
    // These bounds must match SkillField's range, as its result is used here without a null test.
    for (int n = 1; n <= 20; ++n) {
        *SkillField(n) = 0;
    }
}

int32_t Skills::AttributeOf(int SkillNo) const {
    switch (SkillNo) {
    case SkillAttack:
    case SkillDefense:
    case SkillUnarmed:
    case SkillSword:
    case SkillAxe:
    case SkillMace:
    case SkillSwimming:
        return STR;
    case SkillMissile:
    case SkillMana:
    case SkillLore:
    case SkillCasting:
    case SkillTrack:
    case SkillCharm:
        return INT;
    case SkillTraps:
    case SkillSearch:
    case SkillSneak:
    case SkillRepair:
    case SkillPicklock:
    case SkillAcrobat:
    case SkillAppraise:
        return DEX;
    default:
        return 0;
    }
}

int Skills::getSkillAttributeBonus(int skillNo) {
    auto* player = GKCharacter::Instance;
    if (!player || !player->PlayerSkills) {
        return 0;
    }
    const Skills& skills = *player->PlayerSkills;
    // The bonus is one point per full 5 by which the governing attribute exceeds the skill, and it
    // shrinks as the skill grows: attribute 25 with skill 12 gives 13 / 5 = 2. An unknown number
    // gives 0 - (-1) = 1, which divides to 0.
    return std::max(skills.AttributeOf(skillNo) - skills.GetSkill(skillNo), 0) / 5;
}

} // namespace Hollowmark
