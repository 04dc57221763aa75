// The built-in functions that change the level, run in conversations on the sample game's level 0: arena
// fighters, objects made, deleted, changed and placed, a door gronked and the talker moved.
#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "fixtures/CnvArkWriter.h"
#include "fixtures/SampleLevels.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kBlock = 3601;

class SampleConversationFunctions : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1);
        world = GameWorldController::instance;
        world->AtMainMenu = false;
        GKCharacter::Instance->MaxVIT(30); // alive: a player without vitality dies
        GKCharacter::Instance->CurVIT(30);
        ASSERT_TRUE(world->SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        Frames(3, 0.02f);
        // The listing goes to a folder of the test's own, not into the shared sample folder.
        GameModel::CurrentModel().BasePath = listingFolder.Path();
        ConversationVM::VMLoaded = true;
        ConversationVM::conv.assign(300, {});
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            if (NPC* npc = child->sceneObject().GetComponent<NPC>(); npc && npc->npc_whoami() == 1) {
                talker = npc;
            }
        }
        ASSERT_NE(talker, nullptr);
    }

    // Calls the built-in with these argument values (stored in cells 150 on) in conversation 1 and ends.
    int Call(const std::string& name, const std::vector<int>& args) {
        std::string code;
        for (size_t k = 0; k < args.size(); ++k) {
            code += "PUSHI " + std::to_string(150 + k) + " PUSHI " + std::to_string(args[k]) + " STO ";
        }
        for (size_t k = args.size(); k-- > 0;) {
            code += "PUSHI " + std::to_string(150 + k) + " ";
        }
        code += "PUSHI " + std::to_string(args.size()) + " CALLI 0 EXIT_OP";
        fixtures::CnvConversation c;
        c.stringBlock = kBlock;
        c.imports = {{name, 0}};
        c.code = fixtures::AssembleCnv(code);
        EXPECT_TRUE(ConversationVM::DecodeBlock(fixtures::CnvBlock(c), ConversationVM::conv[1]));
        ConversationVM::instance->stack.result_register = 1;
        talker->TalkTo();
        for (int i = 0; i < 600 && ConversationVM::InConversation; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
        return ConversationVM::instance->stack.result_register;
    }
    std::vector<NPC*> CreaturesOnTile(int x, int y) const {
        std::vector<NPC*> found;
        const TileMap* map = GKEBase::CurrentTileMap();
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && glm::distance(child->position(), map->getTileVector(x, y)) < 0.1f) {
                found.push_back(npc);
            }
        }
        return found;
    }

    testing_support::TempDir listingFolder;
    GameWorldController* world = nullptr;
    NPC* talker = nullptr;
};

} // namespace

TEST_F(SampleConversationFunctions, anArenaFightPutsItsFightersOnTheArenasTilesAndTakesFiveAtMost) {
    Quest& quest = *Quest::instance;
    quest.QuestVariables.assign(256, 0);
    Call("babl_hack", {2, 3, 1});
    for (const auto& [x, y] : {std::pair{27, 37}, std::pair{27, 36}, std::pair{27, 35}}) {
        const auto fighters = CreaturesOnTile(x, y);
        ASSERT_EQ(fighters.size(), 1u) << x << "," << y;
        const NPC& f = *fighters[0];
        EXPECT_TRUE(f.item_id() == 120 || f.item_id() == 121);
        EXPECT_EQ(f.npc_whoami(), 102);
        EXPECT_EQ(f.npc_goal(), 5);
        EXPECT_EQ(f.npc_attitude(), 0);
        EXPECT_EQ(f.npc_hp(), 49);
        EXPECT_EQ(f.npc_xhome(), x);
        EXPECT_EQ(f.npc_yhome(), y);
    }
    EXPECT_EQ(quest.QuestVariables[133], 15);
    EXPECT_TRUE(quest.FightingInArena) << "the end leaves a fight being set up alone";
    EXPECT_GT(quest.ArenaOpponents[2], 0);
    EXPECT_EQ(quest.ArenaOpponents[3], 0);
    EXPECT_EQ(Call("babl_hack", {3}), 15);

    testing_support::LogCapture log;
    Call("babl_hack", {2, 9, 0});
    EXPECT_EQ(quest.QuestVariables[133], 25) << "five fighters";
    EXPECT_TRUE(log.Contains("9 arena fighters asked for; 5 fight")) << log.Joined();
    EXPECT_GT(quest.ArenaOpponents[4], 0);
}

TEST_F(SampleConversationFunctions, makesChangesPlacesAndDeletesObjectsOfTheCreature) {
    Container* pack = talker->sceneObject().GetComponent<Container>();
    ASSERT_NE(pack, nullptr);
    const int made = Call("do_inv_create", {176});
    ASSERT_GE(made, 256) << "a static record of the level's list";
    ObjectInteraction* bread = pack->findItemOfType(176);
    ASSERT_NE(bread, nullptr) << "in the creature's container";
    EXPECT_EQ(bread->ObjectIndex(), made);
    EXPECT_EQ(bread->GetQty(), 1);

    Call("set_inv_quality", {9, made});
    EXPECT_EQ(bread->quality, 9);
    testing_support::LogCapture log;
    Call("set_inv_quality", {9, 5000});
    EXPECT_TRUE(log.Contains("itemIndex out of range in set_inv_quality"));

    EXPECT_EQ(Call("find_inv", {0, 176}), made);
    Call("do_inv_delete", {176});
    EXPECT_EQ(pack->findItemOfType(176), nullptr);

    // A floor object of the list placed on another tile, and the talker moved.
    ObjectInteraction* placed = nullptr;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        if (obj && !child->sceneObject().GetComponent<NPC>() && obj->ObjectIndex() >= 256 && obj->CanBePickedUp()) {
            placed = obj;
            break;
        }
    }
    ASSERT_NE(placed, nullptr);
    Call("place_object", {5, 31, placed->ObjectIndex()});
    EXPECT_LT(glm::distance(placed->transform().position(), GKEBase::CurrentTileMap()->getTileVector(31, 5)), 0.01f);
    Call("teleport_talker", {45, 33});
    EXPECT_LT(glm::distance(talker->transform().position(), GKEBase::CurrentTileMap()->getTileVector(33, 45)), 0.3f);
}

TEST_F(SampleConversationFunctions, gronksTheLockedDoorOpenThenShutAndLockedAgain) {
    const int x = sample::kWestDoorX;
    const int y = sample::kWestDoorY;
    engine::SceneObject* door = Scene().Find(fmt::format("door_{:03}_{:03}", x, y));
    ASSERT_NE(door, nullptr);
    DoorControl* control = door->GetComponent<DoorControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->locked()) << "the sample's west door is locked";
    EXPECT_EQ(Call("gronk_door", {0, y, x}), control->quality() != 0 ? 1 : 0);
    Frames(100, 0.02f);
    EXPECT_FALSE(control->locked());
    EXPECT_TRUE(control->state()) << "open";
    Call("gronk_door", {1, y, x});
    Frames(100, 0.02f);
    EXPECT_TRUE(control->locked());
    EXPECT_FALSE(control->state());
}
