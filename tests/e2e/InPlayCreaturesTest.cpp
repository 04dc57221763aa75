// Level 0's creatures as a player meets them, headless on an offscreen GL window and driven by input events: the
// game scene starts at the title menu, "Quick start" begins play, the player opens the start room's door in use
// mode and walks north down the corridor and the ramp. The two hostile creatures in the hall notice the player and
// come round the corner of the ramp's foot to it, animating as they walk; further on, the friendly mountainman of
// the mossy room wanders about his home and speaks now and then.
#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "creatures/NPC.h"
#include "creatures/NPC_Animation.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "objects/DoorControl.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>
#include <set>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr float kTile = 1.2f;

class InPlayCreatures : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
        GameModel::CurrentModel().SpeakableNpc = true; // creatures may bark
        Engine().RegisterScene(GameScene::Index, GameScene::Build);
        Engine().LoadScene(GameScene::Index);
        Frames(3);
        engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
        Frames(1);
        ASSERT_NE(MainMenuHud::instance, nullptr);
        ASSERT_TRUE(GKHUD::instance && GKHUD::instance->SpeedStartButton);
        Click(*GKHUD::instance->SpeedStartButton);
        Frames(150, 0.02f); // the level stands and its navigation surfaces are built
        player = GKCharacter::Instance;
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(GameWorldController::instance->AtMainMenu);
        ASSERT_TRUE(GameWorldController::NavMeshReady);
    }
    void TearDown() override {
        gl.Close();
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
    }

    glm::vec3 Body() const { return player->transform().position(); }

    // A press and release of the primary mouse button at a screen point.
    void ClickAt(glm::vec2 at) {
        engine::InputSystem::Queue(engine::InputEvent::MouseMove(at, {0, 0}));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, true, at));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, false, at));
        Frames(1, 0.02f);
    }
    void Click(engine::SceneObject& widget) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        const glm::vec2 p = widget.GetComponent<engine::ui::RectTransform>()->screenRect().center();
        ClickAt(p);
        Frames(10, 0.02f);
    }
    void Key(int code) {
        engine::InputSystem::Queue(engine::InputEvent::Key(code, true));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::Key(code, false));
        Frames(1, 0.02f);
    }
    // Holds a key until `done` or the time runs out; true when done.
    bool Hold(char key, float seconds, const std::function<bool()>& done) {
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
    // Runs frames until `done` or the time runs out; true when done.
    bool Wait(float seconds, const std::function<bool()>& done) {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            Frames(1, 0.02f);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // The creature whose home is that tile.
    NPC* CreatureAt(int homeX, int homeY) {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && npc->npc_xhome() == homeX && npc->npc_yhome() == homeY) {
                return npc;
            }
        }
        return nullptr;
    }

    // The start room's door opened by a click on it in use mode, then the walk north to the ramp's foot.
    void WalkToTheRampsFoot() {
        engine::SceneObject* modeUse = Scene().Find("Mode_5");
        ASSERT_NE(modeUse, nullptr);
        Click(*modeUse);
        ASSERT_TRUE(Hold('w', 3.0f, [&] { return Body().z > 6.6f * kTile; })); // a step short of the closed door
        engine::SceneObject* door = DoorControl::findDoor(sample::kStartTileX, 7);
        ASSERT_NE(door, nullptr);
        // The middle of the leaf, ahead and below the player's eyes.
        const glm::vec3 leaf{Body().x, door->transform().position().y + 1.0f, door->transform().position().z};
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(leaf);
        ClickAt({p.x, p.y});
        ASSERT_TRUE(Wait(3.0f, [&] { return door->GetComponent<DoorControl>()->state(); })) << "the door opens";
        Frames(80, 0.02f);
        ASSERT_TRUE(Hold('w', 12.0f, [&] { return Body().z > 16.3f * kTile; })) << "stopped at z " << Body().z;
    }

    std::vector<engine::Color32> Picture(const std::string& name) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        engine::RenderScene(*gl.device);
        engine::ui::RenderUi(*gl.device);
        std::vector<engine::Color32> pixels = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(testing_support::KeepOpaquePicture(pixels, kWidth, kHeight, path)) << path;
        return pixels;
    }

    testing_support::OffscreenGl gl;
    GKCharacter* player = nullptr;
    int savedWidth = engine::Screen::width;
    int savedHeight = engine::Screen::height;
};

} // namespace

TEST_F(InPlayCreatures, theHallsHostileCreaturesNoticeThePlayerAndComeRoundTheCornerToIt) {
    NPC* goblin = CreatureAt(sample::kGoblinTileX, sample::kGoblinTileY);
    NPC* rat = CreatureAt(sample::kRatTileX, sample::kRatTileY);
    ASSERT_TRUE(goblin && rat);
    EXPECT_FALSE(goblin->Agent) << "asleep while the player is far";
    EXPECT_EQ(goblin->npc_goal(), NPC::npc_goal_goto_1);

    WalkToTheRampsFoot();
    if (HasFatalFailure()) {
        return;
    }
    for (NPC* npc : {goblin, rat}) {
        EXPECT_TRUE(npc->Agent) << npc->debugname << " woke";
    }
    std::set<int> rows;
    std::set<const void*> sprites;
    const auto* goblinSprite = goblin->newAnim->output.get();
    ASSERT_NE(goblinSprite, nullptr);
    const bool reached = Wait(15.0f, [&] {
        rows.insert(goblin->newAnim->AnimationIndex);
        sprites.insert(goblinSprite->sprite.get());
        return glm::distance(goblin->transform().position(), Body()) < 1.6f &&
               glm::distance(rat->transform().position(), Body()) < 1.6f;
    });
    EXPECT_TRUE(reached) << "goblin at " << goblin->CurTileX << "," << goblin->CurTileY << " rat at " << rat->CurTileX
                         << "," << rat->CurTileY;
    for (NPC* npc : {goblin, rat}) {
        EXPECT_EQ(npc->npc_goal(), NPC::npc_goal_attack_5) << npc->debugname << " noticed the player";
        EXPECT_EQ(npc->npc_gtarg(), 1);
        EXPECT_NE(npc->CurTileX, npc->npc_xhome()) << npc->debugname << " came round the corner";
    }
    bool walked = false;
    for (int row : rows) {
        walked = walked || (row >= 18 && row <= 25);
    }
    EXPECT_TRUE(walked) << "the walking rows played";
    EXPECT_GE(sprites.size(), 3u) << "the sprite changed as it walked";
    // Backing up the ramp, the player sees them follow up the corridor.
    Hold('s', 1.2f, [] { return false; });
    Wait(1.5f, [] { return false; });
    EXPECT_LT(glm::distance(goblin->transform().position(), Body()), 2.5f) << "the goblin follows";
    // Mouse look on, and a look down at them.
    Key('e');
    engine::InputSystem::Queue(engine::InputEvent::MouseMove({320.0f, 200.0f}, {0.0f, -120.0f}));
    Frames(2, 0.02f);
    Picture("creatures_come_round_the_corner");
}

TEST_F(InPlayCreatures, theFriendlyMountainmanWandersAboutHisHome) {
    NPC* mountainman = CreatureAt(sample::kMountainmanTileX, sample::kMountainmanTileY);
    ASSERT_NE(mountainman, nullptr);
    EXPECT_EQ(mountainman->npc_attitude(), NPC::AI_ATTITUDE_FRIENDLY);
    WalkToTheRampsFoot();
    if (HasFatalFailure()) {
        return;
    }
    // Into the hall, then east along its middle row, through the open door and down the corridor.
    ASSERT_TRUE(Hold('w', 6.0f, [&] { return Body().z > 22.3f * kTile; })) << "stopped at z " << Body().z;
    ASSERT_TRUE(Hold('d', 20.0f, [&] { return Body().x > 47.5f * kTile; })) << "stopped at x " << Body().x;
    ASSERT_TRUE(Wait(3.0f, [&] { return static_cast<bool>(mountainman->Agent); })) << "he woke";
    std::set<std::pair<int, int>> tiles;
    std::set<std::pair<int, int>> destinations;
    bool barked = false;
    Wait(40.0f, [&] {
        tiles.insert({mountainman->CurTileX, mountainman->CurTileY});
        destinations.insert({mountainman->DestTileX, mountainman->DestTileY});
        barked = barked || mountainman->audVoice->isPlaying();
        return false;
    });
    EXPECT_TRUE(barked) << "a human speaks now and then";
    EXPECT_EQ(mountainman->npc_goal(), NPC::npc_goal_wander_2) << "friendly: he never turns on the player";
    EXPECT_GE(destinations.size(), 2u) << "he chose new destinations";
    EXPECT_GE(tiles.size(), 2u) << "and walked to them";
    for (const auto& [x, y] : tiles) {
        EXPECT_LE(std::abs(x - sample::kMountainmanTileX), 3);
        EXPECT_LE(std::abs(y - sample::kMountainmanTileY), 3);
    }
}
