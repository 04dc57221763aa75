// The player's body over game time, played as a player plays it: a created character on level 0 grows hungry and
// tired as the clock runs (a fast clock), asks the compass how it feels, sleeps on the start room's bedroll and
// dreams, eats from the sack in its backpack when hungry, starves in a sleep, and dies in the great hall's lava pit,
// to be revived at its resurrection point or to end at the title.
#include "InPlay.h"

#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimation.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_Dream_1.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/ScrollController.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr int kUseModeKey = 287; // F6
constexpr int kBedroll = 289;

class InPlayVitals : public InPlay {
protected:
    GKCharacter& Player() const { return *GKCharacter::Instance; }
    glm::vec3 Body() const { return Player().transform().position(); }
    static float Centre(int tile) { return static_cast<float>(tile) * kTile + 0.6f; }
    CutsAnimator& Small() const { return *GKHUD::instance->CutScenesSmall->anim; }
    std::string Messages() const { return GKHUD::instance->MessageScroll->output(); }

    // In mouse look, turns the view until the object lies near the middle of the 3D view: first round to it,
    // then up or down.
    void LookToward(const ObjectInteraction& obj) {
        const engine::Rect view = RectOf("MainWindow");
        const float middleY = view.y + view.height / 2;
        for (int i = 0; i < 200; ++i) {
            const engine::Camera* camera = engine::Camera::main();
            const glm::vec3 f = camera->transform().forward();
            const glm::vec3 to = obj.transform().position() - camera->transform().position();
            const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
            const glm::vec2 toward = glm::normalize(glm::vec2(to.x, to.z));
            const float side = ahead.y * toward.x - ahead.x * toward.y; // > 0: to the right
            if (glm::dot(ahead, toward) < 0.99f) {
                MoveMouseBy({side > 0.0f || glm::dot(ahead, toward) < 0.0f ? 6.0f : -6.0f, 0.0f});
                continue;
            }
            const float at = ScreenPointOf(obj.transform().position()).y;
            if (std::abs(at - middleY) < view.height * 0.1f) {
                return;
            }
            MoveMouseBy({0.0f, at > middleY ? 4.0f : -4.0f});
        }
        ADD_FAILURE() << "could not turn toward " << obj.sceneObject().name();
    }
    ObjectInteraction* OnTheFloor(int item_id, int tileX) const {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && obj->item_id == item_id && obj->ObjectTileX == tileX) {
                return obj;
            }
        }
        return nullptr;
    }

    void FreeThePointerToUse() {
        ASSERT_TRUE(Player().MouseLookEnabled) << "play starts in mouse look";
        Key('e');
        Key(kUseModeKey);
        ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    }

    // Through the start room's door, down into the great hall and east into its lava pit (tiles 34 to 36 by 24 to
    // 26, two steps below the hall floor).
    void WalkIntoTheLava() {
        HoldKeyUntil('w', 3.0f, [] { return false; }); // up to the closed door
        HoldKey('s', 12);
        for (int i = 0; i < 6; ++i) {
            MoveMouseBy({0.0f, -40.0f});
        }
        FreeThePointerToUse();
        engine::SceneObject* door = DoorControl::findDoor(sample::kStartTileX, 7);
        ASSERT_NE(door, nullptr);
        const engine::Collider* leaf = door->GetComponentInChildren<engine::Collider>();
        ASSERT_NE(leaf, nullptr);
        ClickAt(ScreenPointOf(leaf->bounds().center));
        Step(80);
        ASSERT_TRUE(door->GetComponent<DoorControl>()->state()) << "the start room's door opened";
        ASSERT_TRUE(HoldKeyUntil('w', 14.0f, [&] { return Body().z > Centre(21); })) << "stopped at z " << Body().z;
        ASSERT_TRUE(HoldKeyUntil('d', 4.0f, [&] { return Body().x > Centre(35); })) << "stopped at x " << Body().x;
        ASSERT_TRUE(HoldKeyUntil('w', 4.0f, [&] { return Body().z > Centre(25); })) << "stopped at z " << Body().z;
    }
};

} // namespace

TEST_F(InPlayVitals, theClockWearsFoodAndRestDownAndTheCompassSaysHowThePlayerFeels) {
    CreateCharacter();
    GKCharacter& player = Player();
    ASSERT_EQ(player.FoodLevel, 192);
    ASSERT_EQ(player.Fatigue, 20);
    GameClock::instance->clockRate = kFrame; // a game second a frame
    const int minute = GameClock::game_min();
    Step(3 * 60 + 2);
    EXPECT_EQ(GameClock::game_min() - minute, 3);
    EXPECT_EQ(player.FoodLevel, 189);
    EXPECT_EQ(player.Fatigue, 17);

    Key('e'); // the pointer free, to click the compass
    Click("Compass");
    EXPECT_NE(Messages().find(player.GetFedStatus() + " and " + player.GetFatiqueStatus()), std::string::npos)
        << Messages();
    EXPECT_FALSE(player.GetFedStatus().empty());
}

TEST_F(InPlayVitals, theBedrollInTheStartRoomGivesARestWithADreamThatPlaysOverTheView) {
    CreateCharacter();
    GKCharacter& player = Player();
    ObjectInteraction* bedroll = OnTheFloor(kBedroll, sample::kBedrollTileX);
    ASSERT_NE(bedroll, nullptr);
    const int minute = GameClock::game_min();
    for (int i = 0; i < 8; ++i) {
        MoveMouseBy({0.0f, -40.0f}); // look down at it
    }
    FreeThePointerToUse();
    EXPECT_TRUE(Picture("inplay_bedroll"));
    ClickAt(ScreenPointOf(bedroll->transform().position() + glm::vec3(0.0f, 0.03f, 0.0f)));
    Step(10);
    EXPECT_EQ(player.Fatigue, 29) << "rested";
    EXPECT_EQ(GameClock::game_min() - minute, 180) << "three hours from 20 fatigue";
    EXPECT_EQ(player.FoodLevel, 192 - 180);
    EXPECT_EQ(Quest::instance->VirudarDream, 1) << "the first dream";
    CutsceneAnimationFullscreen& full = *GKHUD::instance->CutScenesFull;
    EXPECT_TRUE(full.PlayingSequence);
    EXPECT_NE(dynamic_cast<Cutscene_Dream_1*>(full.cs.get()), nullptr);
    EXPECT_TRUE(Shown("CutsceneFullPanel"));
    EXPECT_TRUE(Picture("inplay_sleep_dream"));

    // Tired again after the dream and six game minutes, but with 6 food the next hour of sleep starves the player
    // for most of its minutes: the vitality runs out in the sleep, which ends there without the night's healing,
    // and the player dies on waking.
    Step(static_cast<int>(30.0f / kFrame)); // the dream plays out
    EXPECT_FALSE(full.PlayingSequence);
    GameClock::instance->clockRate = kFrame; // a game second a frame
    Step(6 * 60 + 2);
    ASSERT_EQ(player.Fatigue, 23);
    ASSERT_LT(player.CurVIT(), 60) << "fewer than the starving minutes of an hour";
    ClickAt(ScreenPointOf(bedroll->transform().position() + glm::vec3(0.0f, 0.03f, 0.0f)));
    Step(2);
    EXPECT_EQ(player.Fatigue, 26) << "one hour slept";
    EXPECT_LE(player.CurVIT(), 0);
    EXPECT_TRUE(player.Death);
    EXPECT_EQ(Small().SetAnimation, "cs403.n01");
}

TEST_F(InPlayVitals, aHungryPlayerEatsTheAppleInTheSackInTheBackpack) {
    CreateCharacter();
    GKCharacter& player = Player();
    ObjectInteraction* sack = OnTheFloor(128, 34);
    ObjectInteraction* bedroll = OnTheFloor(kBedroll, sample::kBedrollTileX);
    ASSERT_NE(sack, nullptr);
    ASSERT_NE(bedroll, nullptr);
    Container* inSack = sack->GetComponent<Container>();
    ASSERT_NE(inSack, nullptr);
    ObjectInteraction* apple = inSack->findItemOfType(179);
    ASSERT_NE(apple, nullptr);

    // The sack into the backpack: turn to it, a step closer, pick it up and drop it on the first slot.
    LookToward(*sack);
    HoldKey('w', 8);
    LookToward(*sack);
    Key('e');
    Click("InteractionControlGK1/Mode_2");
    ClickAt(ScreenPointOf(sack->transform().position() + glm::vec3(0.0f, 0.05f, 0.0f)), 1);
    ASSERT_EQ(player.playerInventory->ObjectInHand(), sack)
        << "distance " << glm::distance(Body(), sack->transform().position());
    Step(55); // the view's click cool-down
    Click("BackPack_Slot_0");
    ASSERT_EQ(player.playerInventory->GetObjectAtSlot(11), sack);

    // A night on the bedroll leaves 12 food; three game minutes later the player is hungry and eats by itself.
    Key('e');
    LookToward(*bedroll);
    Key('e');
    Click("InteractionControlGK1/Mode_5");
    Step(55);
    ClickAt(ScreenPointOf(bedroll->transform().position() + glm::vec3(0.0f, 0.03f, 0.0f)));
    ASSERT_EQ(player.Fatigue, 29);
    ASSERT_EQ(player.FoodLevel, 12);
    GameClock::instance->clockRate = kFrame;
    Step(3 * 60 + 2);
    EXPECT_GT(player.FoodLevel, 9) << "ate at 9";
    EXPECT_EQ(inSack->findItemOfType(179), nullptr) << "the apple is eaten";
    EXPECT_NE(inSack->findItemOfType(177), nullptr) << "the bread is left for later";
}

TEST_F(InPlayVitals, deathInTheLavaPlaysItsAnimationAndTheResurrectionPointRevivesThePlayer) {
    CreateCharacter();
    GKCharacter& player = Player();
    // As a planted silver seed marks the place: the start room on level 0.
    const glm::vec3 start = Body();
    player.ResurrectLevel = 1;
    player.ResurrectPosition = start;
    WalkIntoTheLava();
    ASSERT_TRUE(StepUntil(30.0f, [&] { return player.Death; })) << "vitality " << player.CurVIT();
    EXPECT_EQ(Small().SetAnimation, "cs402.n01");
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    Step(2);
    EXPECT_TRUE(Picture("inplay_death_with_resurrection"));
    ASSERT_TRUE(StepUntil(5.0f, [&] { return !player.Death; })) << "revived when the animation ends";
    EXPECT_GE(player.CurVIT(), player.MaxVIT() / 2);
    EXPECT_LT(player.CurVIT(), player.MaxVIT());
    EXPECT_LT(glm::distance(Body(), start), 0.2f) << "back at the resurrection point";
    EXPECT_EQ(player.playerCam->cullingMask, static_cast<uint32_t>(HudAnimation::NormalCullingMask));
    Step(50);
    EXPECT_FALSE(player.Death) << "the start room has no lava";
    EXPECT_TRUE(Picture("inplay_revived"));
}

TEST_F(InPlayVitals, withoutAResurrectionPointDeathEndsAtTheTitleMenu) {
    CreateCharacter();
    GKCharacter& player = Player();
    WalkIntoTheLava();
    ASSERT_TRUE(StepUntil(30.0f, [&] { return player.Death; })) << "vitality " << player.CurVIT();
    EXPECT_EQ(Small().SetAnimation, "cs403.n01");
    ASSERT_TRUE(StepUntil(5.0f, [&] { return Small().SetAnimation == "cs403.n02"; }));
    ASSERT_TRUE(StepUntil(5.0f, [&] { return Shown("CreateCharacterButton"); })) << "the title menu";
    EXPECT_TRUE(GameWorldController::instance->AtMainMenu);
}
