// The player walks the sample game's level 0 headless: the game scene starts on the build's sample folder, play
// enters level 0 on the start tile, and held keys (W forward, A left) drive the body through the start room's door,
// along the corridor north, into its wall and down the ramp into the great hall.
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "objects/DoorControl.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "shell/InputManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr float kStep = 0.15f;

class WalkSampleLevel : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1);
        GameWorldController& world = *GameWorldController::instance;
        ASSERT_TRUE(world.AtMainMenu);
        // What starting a game from the title menu does for the player, which nothing drawn offers yet.
        world.AtMainMenu = false;
        ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        player = GKCharacter::Instance;
        player->MaxVIT(30); // alive: a player without vitality dies
        player->CurVIT(30);
        player->playerController->enabled(true);
        player->playerMotor->enabled(true);
        Frames(10, 0.02f); // settle onto the floor
    }

    glm::vec3 Body() const { return player->transform().position(); }

    // Holds a key of the keyboard until `done` or the time runs out; true when done.
    bool Walk(
        char key, float seconds, const std::function<bool()>& done = [] { return false; }) {
        engine::InputSystem::Queue(engine::InputEvent::Key(key, true));
        bool reached = false;
        for (float t = 0.0f; t < seconds && !reached; t += 0.02f) {
            Frames(1, 0.02f);
            reached = done();
        }
        engine::InputSystem::Queue(engine::InputEvent::Key(key, false));
        Frames(1, 0.02f);
        return reached;
    }

    GKCharacter* player = nullptr;
};

} // namespace

TEST_F(WalkSampleLevel, walksTheCorridorIntoItsWallAndDownTheRampOntoTheHallFloor) {
    const float startFloor = sample::kStartHeight * kStep;
    EXPECT_NEAR(Body().y, startFloor + 0.5f, 0.1f) << "standing on the start room's floor";
    EXPECT_TRUE(player->Grounded);

    // The door out of the start room is solid while closed: it is opened first.
    engine::SceneObject* door = DoorControl::findDoor(sample::kStartTileX, 7);
    ASSERT_NE(door, nullptr);
    door->GetComponent<DoorControl>()->OpenDoor(0.0f);
    Frames(2, 0.02f);

    // North through the doorway and along the corridor to its end, just before the ramp.
    const float corridorEnd = 13 * kTile - 0.2f;
    ASSERT_TRUE(Walk('w', 8.0f, [&] { return Body().z > corridorEnd; })) << "stopped at z " << Body().z;
    EXPECT_NEAR(Body().x, sample::kStartTileX * kTile + 0.6f, 0.05f);
    EXPECT_NEAR(Body().y, startFloor + 0.5f, 0.1f) << "the corridor is level";
    EXPECT_EQ(TileMap::visitTileX, 32);
    EXPECT_EQ(TileMap::visitTileY, 12);

    // West into the corridor's wall: the capsule stops a radius and its skin short of tile 31's face.
    Walk('a', 1.5f);
    const float wall = sample::kStartTileX * kTile;
    EXPECT_GT(Body().x, wall + 0.25f) << "not through the wall";
    EXPECT_LT(Body().x, wall + 0.45f) << "up against the wall";

    // North down the ramp (three slope tiles, six height steps) onto the great hall's floor.
    const float hallFloor = 16 * kStep;
    ASSERT_TRUE(Walk('w', 6.0f, [&] { return Body().z > 17 * kTile + 0.6f; })) << "stopped at z " << Body().z;
    Frames(10, 0.02f);
    EXPECT_NEAR(Body().y, hallFloor + 0.5f, 0.1f) << "down on the hall floor, not in it";
    EXPECT_TRUE(player->Grounded);
    EXPECT_EQ(player->fallSpeed, 0.0f) << "walking down a ramp is no fall";
    EXPECT_EQ(player->CurVIT(), player->MaxVIT());
}

TEST_F(WalkSampleLevel, underTouchTheOnScreenStickWalksThePlayer) {
    engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput; // as the app routes the devices to the widgets
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::Touch);
    Frames(1, 0.02f);
    engine::SceneObject* stick = Scene().Find("MoveJoystick");
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->activeInHierarchy()) << "the controls show under touch";
    const glm::vec3 centre = stick->GetComponent<engine::ui::RectTransform>()->position();
    const float z0 = Body().z;
    engine::InputSystem::Queue(engine::InputEvent::Touch(engine::InputEventType::TouchDown, 1, {centre.x, centre.y}));
    Frames(1, 0.02f);
    engine::InputSystem::Queue(
        engine::InputEvent::Touch(engine::InputEventType::TouchMove, 1, {centre.x, centre.y + 300.0f}, {0.0f, 300.0f}));
    Frames(50, 0.02f);
    EXPECT_GT(Body().z - z0, 1.5f) << "a second at nearly full speed forwards";
    engine::InputSystem::Queue(
        engine::InputEvent::Touch(engine::InputEventType::TouchUp, 1, {centre.x, centre.y + 300.0f}));
    Frames(20, 0.02f);
    const float stopped = Body().z;
    Frames(10, 0.02f);
    EXPECT_NEAR(Body().z, stopped, 1e-3f) << "let go, the stick reports no direction";
}
