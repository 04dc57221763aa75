// Rules of play that reach the player through the running game: the terrain under the player, the statistics
// panel after a skill changes, GK2's lava warning and the quest variables that the objects read.
#include "InPlay.h"

#include "core/GKEBase.h"
#include "core/GKClass.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/StatsDisplay.h"
#include "objects/ObjectServices.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {
class InPlayRules : public InPlay {
protected:
    TileInfo& Tile(int x, int y) {
        GameWorldController& world = *GameWorldController::instance;
        return world.Tilemaps[static_cast<size_t>(world.LevelNo)]->Tiles[x][y];
    }
};
} // namespace

TEST_F(InPlayRules, aTileStoredAsIceWallsPutsThePlayerOnIce) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    GKCharacter& player = *GKCharacter::Instance;
    // The tile the player stands on, and the one ahead, carry the terrain table's code 232.
    for (int y = sample::kStartTileY; y <= sample::kStartTileY + 2; ++y) {
        Tile(sample::kStartTileX, y)._terrain = 232;
    }
    Step(2);
    EXPECT_EQ(player.CurrentTerrain, 232);
    EXPECT_EQ(player.terrainType, 193) << "the table's Ice_walls";
    HoldKey('w', 10);
    EXPECT_TRUE(player.onIce);
}

TEST_F(InPlayRules, aRaisedSkillShowsOnTheStatisticsPanel) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Click("Chains"); // the statistics panel turns to the front
    Step(60);
    ASSERT_TRUE(Shown("StatsDisplayPanel"));
    auto& stats = *Named("StatsDisplayPanel")->GetComponent<StatsDisplay>();
    ASSERT_TRUE(stats.CharSkillLevels);
    const std::string before = stats.CharSkillLevels->text();
    Skills& skills = *GKCharacter::Instance->PlayerSkills;
    skills.AdvanceSkill(1, 30 - skills.Attack); // as a shrine raises it
    Step(2);
    EXPECT_NE(stats.CharSkillLevels->text(), before);
    EXPECT_EQ(stats.CharSkillLevels->text().substr(0, 2), "30") << stats.CharSkillLevels->text();
}

TEST_F(InPlayRules, gk2LavaTellsOfItselfOnceWhileQuestClockThreeStandsAtThree) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    GKCharacter& player = *GKCharacter::Instance;
    Quest& quest = *Quest::instance;
    quest.x_clocks[3] = 3;
    GKEBase::_RES = GKClass::GAME_GK2; // the rule is GK2's; the sample's level stands in for a GK2 level
    for (int y = sample::kStartTileY; y <= sample::kStartTileY + 1; ++y) {
        Tile(sample::kStartTileX, y)._terrain = 32;
    }
    Step(3);
    GKEBase::_RES = GKClass::GAME_GK1;
    ASSERT_TRUE(player.onLava);
    EXPECT_EQ(quest.x_clocks[3], 4);
}

TEST_F(InPlayRules, theObjectsReadTheQuestVariables) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Quest::instance->QuestVariables[32] = 4;
    EXPECT_EQ(ObjectServices::QuestVariable(32), 4) << "the ownership exemption of GK1 reads it";
    EXPECT_EQ(ObjectServices::QuestVariable(10000), 0);
}
