/*
 * Checks skill rolls, skill numbers, the lucky die and monster tracking against a seeded random
 * source and a small scene. The roll test builds no player: it peeks at the die and picks a skill
 * that lands on the wanted score. The others set fields on a player's components and read the
 * outcome through those components or static calls. Tracking reports as text, so its test also
 * needs strings and a message scroll.
 */
#include "player/Skills.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <map>

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using Hollowmark::Skills;
using Result = Skills::SkillRollResult;

// The die of the next roll, read ahead from the same seed.
static int NextDie(uint32_t seed) {
    // The first seeding is spent on the peek; the second puts the generator back, so the next
    // Range(0, 30) draws the same die. Another draw in between would break the match.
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
    // The score is skill - target + die. The rows sit on both sides of each border: critical from
    // 29, success from 16, failure from 3, critical failure below that.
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
        // Solved backwards for the skill: with a die of 12 and a wanted score of 29 it is 29 - 12
        // + 10 = 27, and the roll gives 27 - 10 + 12 = 29.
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
    // The skill must exceed the difficulty, so 5 against 5 fails.
    skills->Track = 5;
    EXPECT_FALSE(skills->TrySkill(Skills::SkillTrack, 5));
    skills->Track = 6;
    EXPECT_TRUE(skills->TrySkill(Skills::SkillTrack, 5));
    EXPECT_EQ(skills->GetSkill(0), -1);
    EXPECT_EQ(skills->GetSkill(21), -1);

    // Advancing 25 by 10 stops at 30, whereas SetSkill further down writes 40 as given.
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

TEST_F(SkillsOnPlayer, theLuckyDieCanReachItsTopAndTheCursedOneFallsToZero) {
    using Luck = Hollowmark::GKCharacter::LuckState;
    auto* player = Hollowmark::GKCharacter::Instance;
    struct Case {
        Luck luck;
        int low, high, pile, pileShare; // `pile` comes up pileShare times as often as any other value
    };
    // The expected values are those of a die from 0 to 29 shifted by five and clamped. Lucky turns
    // 25 to 29 into 30, five faces on one value; Cursed turns 0 to 5 into 0, six faces. Neutral
    // has no pile, marked by -1.
    for (const Case c :
         {Case{Luck::Neutral, 0, 29, -1, 1}, Case{Luck::Lucky, 5, 30, 30, 5}, Case{Luck::Cursed, 0, 24, 0, 6}}) {
        player->isLucky(Luck::Neutral);
        player->isLucky(c.luck);
        std::map<int, int> seen;
        for (int i = 0; i < 30000; ++i) {
            ++seen[Skills::DiceRoll(0, 30)];
        }
        EXPECT_EQ(seen.begin()->first, c.low);
        EXPECT_EQ(seen.rbegin()->first, c.high);
        if (c.pile >= 0) {
            // 30000 rolls over 30 equal faces give about 1000 for one face, so the quotient counts
            // the faces piled on this value.
            EXPECT_NEAR(seen[c.pile] / 1000.0, c.pileShare, 0.8) << "of " << static_cast<int>(c.luck);
        }
    }
}

TEST_F(SkillsOnPlayer, trackingReportsTheBusiestDirectionNorthFirstAmongEquals) {
    Hollowmark::StringController& strings =
        Scene().CreateObject("Strings").AddComponent<Hollowmark::StringController>();
    using SC = Hollowmark::StringController;
    strings.GameStrings.insert_or_assign(1, SC::str_you_detect_a_few_creatures_, "A few creatures ");
    strings.GameStrings.insert_or_assign(1, SC::str_you_detect_no_monster_activity_, "No monsters.");
    strings.GameStrings.insert_or_assign(1, SC::str_to_the_north, "to the north.");
    strings.GameStrings.insert_or_assign(1, SC::str_to_the_north + 2, "to the east.");
    engine::SceneObject& hud = Scene().CreateObject("HUD");
    auto& gkhud = hud.AddComponent<Hollowmark::GKHUD>();
    auto& scroll = hud.AddComponent<Hollowmark::ScrollController>();
    scroll.LineWidth = 1000;
    gkhud.MessageScroll = &scroll;
    engine::SceneObject& origin = Scene().CreateObject("origin");
    Skills::TrackMonsters(origin, 10.0f, true);
    EXPECT_NE(scroll.output().find("No monsters."), std::string::npos) << scroll.output();

    // Two creatures stand east, two north and one 30 units south, beyond the range of 10. The
    // eastern pair is created first, so creation order can't explain why north wins the tie.
    const glm::vec3 places[] = {{5, 0, 0}, {6, 0, 1}, {0, 0, 5}, {1, 0, 6}, {0, 0, -30}};
    for (const glm::vec3& p : places) {
        engine::SceneObject& creature = Scene().CreateObject("creature");
        creature.transform().position(p);
        creature.AddComponent<engine::SphereCollider>();
        creature.AddComponent<Hollowmark::NPC>();
    }
    scroll.Clear();
    Skills::TrackMonsters(origin, 10.0f, true);
    EXPECT_NE(scroll.output().find("A few creatures to the north."), std::string::npos) << scroll.output();
    EXPECT_EQ(Skills::CompassDirection({0, 0, 0}, {5, 0, 0}), 2);
    // Directions count clockwise in eighths with +z as north and +x as east, so this north-western
    // point is 7. The texts above use the same numbering: east is north + 2.
    EXPECT_EQ(Skills::CompassDirection({0, 0, 0}, {-5, 0, 5}), 7);
}
