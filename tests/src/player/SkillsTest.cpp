#include "player/Skills.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "creatures/Magic.h"
#include "player/GKCharacter.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using Hollowmark::Skills;
using Result = Skills::SkillRollResult;

// The die of the next roll, read ahead from the same seed.
static int NextDie(uint32_t seed) {
    engine::Random::InitState(seed);
    const int die = engine::Random::Range(0, 30);
    engine::Random::InitState(seed);
    return die;
}

TEST(Skills, skillRollGradesTheScoreAndLogsTheRoll) {
    struct Case {
        int score;
        Result expected;
        const char* text;
    };
    const Case cases[] = {{29, Result::CriticalSuccess, " (CritSuccess)"},
                          {28, Result::Success, " (Success)"},
                          {16, Result::Success, " (Success)"},
                          {15, Result::Failure, " (Fail)"},
                          {3, Result::Failure, " (Fail)"},
                          {2, Result::CriticalFailure, " (CritFail)"},
                          {-40, Result::CriticalFailure, " (CritFail)"}};
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        const int die = NextDie(99);
        const int target = 10;
        const int skill = c.score - die + target;
        EXPECT_EQ(Skills::SkillRoll(skill, target), c.expected) << "score " << c.score;
        EXPECT_TRUE(
            log.Contains("Skill roll " + std::to_string(skill) + " vs 10 Score = " + std::to_string(c.score) + c.text))
            << log.Joined();
    }
}

class SkillsOnPlayer : public EngineTest {
protected:
    SkillsOnPlayer() {
        auto& body = Scene().CreateObject("Gronk");
        skills = &body.AddComponent<Skills>();
        magic = &body.AddComponent<Hollowmark::Magic>();
        body.AddComponent<Hollowmark::GKCharacter>();
    }
    Skills* skills;
    Hollowmark::Magic* magic;
};

TEST_F(SkillsOnPlayer, skillsAreReadSetAndRaisedByNumber) {
    skills->Track = 5;
    EXPECT_FALSE(skills->TrySkill(Skills::SkillTrack, 5));
    skills->Track = 6;
    EXPECT_TRUE(skills->TrySkill(Skills::SkillTrack, 5));
    EXPECT_EQ(skills->GetSkill(0), -1);
    EXPECT_EQ(skills->GetSkill(21), -1);

    skills->Sword = 25;
    skills->AdvanceSkill(Skills::SkillSword, 10);
    EXPECT_EQ(skills->Sword, 30);
    skills->SetSkill(Skills::SkillSword, 40);
    EXPECT_EQ(skills->Sword, 40) << "setting does not cap";

    skills->ManaSkill = 10;
    skills->AdvanceSkill(Skills::SkillMana, 2);
    EXPECT_EQ(skills->ManaSkill, 12);
    EXPECT_EQ(magic->MaxMana(), 36);

    skills->DEX = 22;
    skills->Sneak = 5;
    EXPECT_EQ(Skills::getSkillAttributeBonus(Skills::SkillSneak), 3);
    skills->Sneak = 25;
    EXPECT_EQ(Skills::getSkillAttributeBonus(Skills::SkillSneak), 0);
}
