/*
 * Runs graves, darkstone gems, the djinn bottle and the moonstone against a small built scene and
 * checks the quest state they change. A test writes records and data files, makes the objects,
 * puts something in the player's hand or sets quest values, then calls the object's use, look or
 * attack method. Results are read from the message scroll, the small cutscene animation, the quest
 * fields and the records' in-use flags. The game selector is static, so the fixture puts it back
 * after each test.
 */
#include "objects/Grave.h"

#include "ObjectTestSupport.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "cutscenes/CutsAnimator.h"
#include "fixtures/GameFolder.h"
#include "hud/HudAnimation.h"
#include "objects/DarkstoneGem.h"
#include "objects/DjinnBottle.h"
#include "objects/LargeDarkstoneGem.h"
#include "objects/MoonStone.h"
#include "player/CameraShake.h"
#include "traps/a_hack_trap_gemrotate.h"
#include "traps/trigger_base.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

// What the message scroll shows, without its trailing blank and line break.
std::string Said(const std::string& shown) {
    // For blank or empty text the search gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return shown.substr(0, shown.find_last_not_of(" \n") + 1);
}

// Stands in for a real trigger: it only counts how often it is activated, and reports success.
class CountingTrigger : public trigger_base {
public:
    int fired = 0;
    bool Activate(engine::SceneObject*) override {
        ++fired;
        return true;
    }
};

class QuestObjectsTest : public objects_test::ObjectTest {
protected:
    QuestObjectsTest() {
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
        GKHUD::instance->CutScenesSmall = &Scene().CreateObject("Cuts").AddComponent<HudAnimation>();
        GKHUD::instance->CutScenesSmall->anim = &Scene().CreateObject("Anim").AddComponent<CutsAnimator>();
        // Each text spells its own string number, so a message such as "s259" proves which string
        // was asked for.
        for (int n : {134, 141, 259, 336, 338, 339, 340, 341, 347, 356, 357, 369}) {
            String(1, n, "s" + std::to_string(n));
        }
        String(8, 5, "epitaph 5");
        String(8, 6, "epitaph 6");
        Row(198, OI::CLUTTER, true, true, 0, 1, "a_pile_of_bones");
        Row(116, OI::A_DARKSTONE_GEM, true, true, 0, 1, "a_gem");
        // Game data is looked up under this fixture folder, so GRAVE.DAT exists only in a test
        // that writes it.
        GameModel::CurrentModel().BasePath = folder.BasePath();
        player->MaxVIT(20);
        player->CurVIT(20);
    }
    // Some tests switch to GK2; without this the setting would carry over into tests that run
    // later in the same process.
    ~QuestObjectsTest() override { GKEBase::_RES = GKClass::GAME_GK1; }

    std::string Picture() const { return GKHUD::instance->CutScenesSmall->anim->SetAnimation; }

    // The link is written to the record before Make, which copies it into the component. Callers
    // pass 512 plus the epitaph number.
    OI& Grave_(int link) {
        Row(360, OI::GRAVE);
        Record(400, 360).link = static_cast<int16_t>(link);
        return Make<Grave>(400);
    }
    // Parented to the inventory marker, so the bones count as carried rather than lying in the
    // world.
    OI& Bones(int index, int quality) {
        Record(index, 198).quality = static_cast<int16_t>(quality);
        return Make(index, inventoryMarker);
    }

    fixtures::GameFolder folder;
    Quest* quest = nullptr;
};

// Link 512 + 5 selects both epitaph 5 and byte 5 of the file. That byte is 9, and the picture
// number is one less, which gives "Grave_8".
TEST_F(QuestObjectsTest, aGravesPictureComesFromGraveDatAndTimesOut) {
    folder.Write("DATA/GRAVE.DAT", std::vector<uint8_t>{0, 1, 2, 3, 4, 9});
    OI& grave = Grave_(512 + 5);
    Frames(1); // the small animation player starts on its base animation
    EXPECT_TRUE(grave.LookDescription());
    EXPECT_EQ(Picture(), "Grave_8");
    EXPECT_EQ(Said(Messages()), "epitaph 5");
    // 49 frames of 0.1 s make 4.9 s, with the picture still up; two more reach 5.1 s, so the limit
    // lies between them.
    Frames(49, 0.1f);
    EXPECT_EQ(Picture(), "Grave_8");
    Frames(2, 0.1f);
    EXPECT_EQ(Picture(), "Anim_Base");

    grave.link = 512; // byte 0: picture id -1, no picture
    grave.LookDescription();
    EXPECT_EQ(Picture(), "Anim_Base");
}

TEST_F(QuestObjectsTest, aMissingOrShortGraveDatGivesNoPictureAndNoReadPastTheFile) {
    OI& grave = Grave_(512 + 5);
    Frames(1);
    // Cleared after the first frame has set the base animation, so that any picture set by the
    // look would show in the check.
    GKHUD::instance->CutScenesSmall->anim->SetAnimation = "";
    {
        // The inner scope ends this capture before the short file is tried, so the later check
        // reads a capture of its own.
        testing_support::LogCapture log;
        EXPECT_EQ(grave.sceneObject().GetComponent<Grave>()->GraveID(), -1);
        grave.LookDescription();
        EXPECT_EQ(Picture(), "") << "no picture";
        EXPECT_FALSE(log.Lines().empty());
    }
    // Two bytes only, while the link asks for byte 5: the answer must be -1, with a log line
    // naming the file.
    folder.Write("DATA/GRAVE.DAT", std::vector<uint8_t>{7, 7});
    testing_support::LogCapture log;
    EXPECT_EQ(grave.sceneObject().GetComponent<Grave>()->GraveID(), -1);
    EXPECT_TRUE(log.Contains("GRAVE.DAT")) << log.Joined();
    // Index 1 holds 7, so the picture is 6. A negative index gives -1, just like one past the end.
    EXPECT_EQ(Grave::PictureOf(std::vector<uint8_t>{7, 7}, 1), 6);
    EXPECT_EQ(Grave::PictureOf(std::vector<uint8_t>{7, 7}, -3), -1);
}

TEST_F(QuestObjectsTest, virudarsBonesOfQuality63AreBuriedInGraveFive) {
    // Byte 6 is 6 and the picture number is one less, so this grave's id is 5.
    folder.Write("DATA/GRAVE.DAT", std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 6});
    OI& grave = Grave_(512 + 6);
    Row(421, OI::A_USE_TRIGGER);
    Record(495, 421);
    // A reference to the live counter, so the later checks see the current count. The grave's link
    // holds the epitaph number, not 495, yet the burial must still fire the trigger in that
    // record.
    auto& trigger = Make<CountingTrigger>(495).sceneObject().GetComponent<CountingTrigger>()->fired;

    // Quality 62 is one off the expected 63: the hand is emptied and message 259 shown, but the
    // trigger stays silent.
    OI& wrongBones = Bones(300, 62);
    inventory->ObjectInHand(&wrongBones);
    EXPECT_EQ(grave.UseObjectOnVerb_World(), "bury remains");
    EXPECT_TRUE(grave.Use());
    EXPECT_EQ(Said(Messages()), "s259");
    EXPECT_EQ(trigger, 0);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);

    OI& bones = Bones(301, 63);
    inventory->ObjectInHand(&bones);
    EXPECT_TRUE(grave.Use());
    EXPECT_EQ(trigger, 1);
    EXPECT_TRUE(quest->isVirudarBuried);
    EXPECT_EQ(grave.link, 512 + 7) << "the epitaph moves on";
    EXPECT_EQ(records[301].InUseFlag, 0) << "the bones are buried";
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
}

TEST_F(QuestObjectsTest, settingTheThirdGemShowsItsMessageAndShakesLonger) {
    GKEBase::_RES = GKClass::GAME_GK2;
    auto& shake = Scene().CreateObject("Shake").AddComponent<CameraShake>();
    Row(290, OI::A_LARGE_DARKSTONE_GEM);
    Record(400, 290);
    // Set before the object is made; the value 2 is what lights face 2 in the loop below.
    quest->variables[6] = 2;
    OI& large = Make<LargeDarkstoneGem>(400);
    // Checked before any frame has run: the static handle is already set once the component has
    // been added.
    EXPECT_EQ(a_hack_trap_gemrotate::gem.get(), large.sceneObject().GetComponent<LargeDarkstoneGem>());
    Frames(1);
    auto* faces = large.sceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(faces, nullptr);
    ASSERT_GE(faces->materials.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const engine::Color c = faces->materials[i]->GetColor("_Color");
        EXPECT_EQ(c.r, i == 2 ? 1.0f : 0.0f) << "face " << i << ": only the world of variable 6 is lit";
        EXPECT_EQ(c.b, 1.0f);
    }
    // Two gems already set, so the next one with a non-zero owner takes the clock to 3.
    quest->x_clocks[2] = 2;
    Record(300, 116).owner = 1;
    OI& gem = Make(300, inventoryMarker);
    inventory->ObjectInHand(&gem);
    EXPECT_TRUE(large.Use());
    EXPECT_EQ(quest->x_clocks[2], 3);
    EXPECT_EQ(Said(Messages()), "s338\ns341");
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.6f);
    // Item 116 gives (116 + 8) % 32 = 28, so bit 28 of the quest variable is set.
    EXPECT_EQ(quest->QuestVariables[130], 1 << ((116 + 8) % 32));
    EXPECT_EQ(records[300].InUseFlag, 0);

    scroll->Clear();
    // With owner 0 the gem still leaves the hand, but the clock stays at 3 and message 347 appears
    // instead.
    Record(301, 116).owner = 0;
    inventory->ObjectInHand(&Make(301, inventoryMarker));
    EXPECT_TRUE(large.Use());
    EXPECT_EQ(Said(Messages()), "s347");
    EXPECT_EQ(quest->x_clocks[2], 3);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
}

TEST_F(QuestObjectsTest, breakingTheBottleBindsTheDjinnOnlyAtTheSigil) {
    GKEBase::_RES = GKClass::GAME_GK2;
    world->LevelNo = 68;
    world->objectList.resize(69);
    // Only the pointer moves, not the ObjectLoader it owns, so records still refers to the list
    // now in play as level 68. Slot 0 gets a fresh loader so that it isn't left null.
    world->objectList[68] = std::move(world->objectList[0]);
    world->objectList[0] = std::make_unique<ObjectLoader>();
    struct Case {
        int stage, x, y;
        int stageAfter;
        bool playerDies;
    };
    // At stage 5, tiles (18, 49) and (25, 56) move the clock on to 6, while (26, 49) leaves it at
    // 5. At stage 3 breaking the bottle kills the player and the stage stays put.
    for (const Case c :
         {Case{5, 18, 49, 6, false}, Case{5, 26, 49, 5, false}, Case{5, 25, 56, 6, false}, Case{3, 20, 50, 3, true}}) {
        quest->x_clocks[3] = c.stage;
        TileMap::visitTileX = static_cast<int16_t>(c.x);
        TileMap::visitTileY = static_cast<int16_t>(c.y);
        // Refilled for each case, so the death check reflects this bottle alone.
        player->CurVIT(20);
        Row(291, OI::A_DJINN_BOTTLE);
        Record(300, 291);
        OI& bottle = Make<DjinnBottle>(300);
        EXPECT_TRUE(bottle.Attack(1, nullptr));
        EXPECT_EQ(quest->x_clocks[3], c.stageAfter) << c.x << "," << c.y;
        EXPECT_EQ(player->CurVIT() <= 0, c.playerDies) << c.stage;
        EXPECT_EQ(records[300].InUseFlag, 0) << "the bottle breaks";
        // Lets deferred destruction finish before the next case reuses record 300.
        Frames(1);
    }
}

TEST_F(QuestObjectsTest, theMoonstoneMarksTheReturnPointUnlessCarried) {
    world->LevelNo = 0;
    Row(226, OI::MOONSTONE);
    Record(300, 226);
    OI& stone = Make<MoonStone>(300);
    stone.transform().position({3.0f, 1.0f, 4.0f});
    Frames(1);
    // Level 0 is stored as 1: the return level is counted from one.
    EXPECT_EQ(player->MoonGateLevel, 1);
    EXPECT_EQ(player->MoonGatePosition, glm::vec3(3.0f, 1.0f, 4.0f));
    // Once the stone hangs under the inventory marker, the next frame resets the return position
    // to zero.
    stone.transform().SetParent(&inventoryMarker->transform(), true);
    Frames(1);
    EXPECT_EQ(player->MoonGatePosition, glm::vec3(0.0f));
}

} // namespace
