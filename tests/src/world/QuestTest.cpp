/*
 * Checks the order in which Quest hands out incense dreams and how the first frame resizes its
 * variables by game.
 */
#include "world/Quest.h"

#include "EngineTest.h"
#include "core/GKClass.h"
#include "core/GKEBase.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

class QuestTest : public EngineTest {};

TEST_F(QuestTest, givesIncenseDreamsInTurnAndStartsOverAfterAnOutOfRangeRestore) {
    Quest& quest = Scene().CreateObject("Quest").AddComponent<Quest>();
    EXPECT_EQ(Quest::instance, &quest);
    EXPECT_EQ(quest.DayVirudarDream, -1);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int dream : expected) {
        EXPECT_EQ(quest.getIncenseDream(), dream);
    }
    // 7 lies outside the cycle of 0, 1 and 2, so the next call gives 0 and counting goes on from
    // there.
    quest.IncenseDream = 7;
    EXPECT_EQ(quest.getIncenseDream(), 0);
    EXPECT_EQ(quest.getIncenseDream(), 1);
}

TEST_F(QuestTest, sizesTheQuestVariablesByGameWhicheverStartsFirst) {
    for (const std::string& game : {GKClass::GAME_GKDEMO, GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        GKClass::_RES = GKEBase::_RES = game;
        Quest& quest = Scene().CreateObject("Quest").AddComponent<Quest>();
        EXPECT_EQ(quest.QuestVariables.size(), 256u) << "before play starts";
        quest.QuestVariables[3] = 9;
        // The first frame replaces the 256 starting entries with 250 for GK2 or 36 for the other
        // two, and the 9 stored above is wiped.
        Frames(1, 0.0f);
        const size_t size = game == GKClass::GAME_GK2 ? 250u : 36u;
        EXPECT_EQ(quest.QuestVariables.size(), size) << game;
        EXPECT_EQ(quest.QuestVariables[3], 0);
        // The world controller's begin sizes it by the same rule.
        quest.SizeQuestVariables(game);
        EXPECT_EQ(quest.QuestVariables.size(), size) << game;
        Scene().Destroy(quest.sceneObject());
        Frames(1, 0.0f);
    }
    // The game name is static and outlives the test, so it goes back to GK1.
    GKClass::_RES = GKEBase::_RES = GKClass::GAME_GK1;
}
