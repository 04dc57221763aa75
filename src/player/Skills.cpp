#include "player/Skills.h"

#include "creatures/Magic.h"
#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Hollowmark {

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

bool Skills::TrySkill(int SkillToUse, int CheckValue) const {
    return CheckValue < GetSkill(SkillToUse);
}

int32_t* Skills::SkillField(int SkillNo) {
    int32_t* fields[] = {&Attack,    &Defense, &Unarmed,  &Sword,   &Axe,      &Mace,    &Missile,
                         &ManaSkill, &Lore,    &Casting,  &Traps,   &Search,   &Track,   &Sneak,
                         &Repair,    &Charm,   &PickLock, &Acrobat, &Appraise, &Swimming};
    return SkillNo >= 1 && SkillNo <= 20 ? fields[SkillNo - 1] : nullptr;
}

int Skills::GetSkill(int SkillNo) const {
    const int32_t* field = const_cast<Skills*>(this)->SkillField(SkillNo);
    return field ? *field : -1;
}

// There is no statistics panel to redraw after a call yet.
void Skills::SetSkill(int SkillNo, int SkillPoints) {
    if (int32_t* field = SkillField(SkillNo)) {
        *field = SkillPoints;
    }
}

void Skills::AdvanceSkill(int SkillNo, int SkillPoints) {
    int32_t* field = SkillField(SkillNo);
    if (!field) {
        return;
    }
    *field = std::min(*field + SkillPoints, 30);
    if (SkillNo == SkillMana) {
        if (auto* player = GKCharacter::Instance; player && player->PlayerMagic) {
            player->PlayerMagic->MaxMana(3 * ManaSkill);
        }
    }
}

void Skills::InitSkills() {
    STR = DEX = INT = 0;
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
    return std::max(skills.AttributeOf(skillNo) - skills.GetSkill(skillNo), 0) / 5;
}

} // namespace Hollowmark
