// Levers, plates and variable traps of the sample game played headless through input events: the player walks to
// a lever, frees the pointer (E), takes the use mode (F6), clicks the lever in the view, and walks through the
// portcullis it raised; on level 1 a plate stepped on and a lever pulled open the portcullis only together.
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr int kLever = 353;
constexpr int kMouseLookKey = 'e';
constexpr int kUseModeKey = 287; // F6

class InPlayTraps : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
        Frames(1);
        world = GameWorldController::instance;
        ASSERT_TRUE(world->AtMainMenu);
        world->AtMainMenu = false; // what Quick start does
    }

    void Enter(int level, int tileX, int tileY) {
        ASSERT_TRUE(world->SwitchLevel(static_cast<int16_t>(level), static_cast<int16_t>(tileX),
                                       static_cast<int16_t>(tileY)));
        player = GKCharacter::Instance;
        player->playerController->enabled(true);
        player->playerMotor->enabled(true);
        Frames(10, 0.02f); // settle onto the floor
    }

    glm::vec3 Body() const { return player->transform().position(); }
    static float Centre(int tile) { return static_cast<float>(tile) * kTile + 0.6f; }

    // Holds a key until `done` or the time runs out; true when done.
    bool Walk(
        int key, float seconds, const std::function<bool()>& done = [] { return false; }) {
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
    void Press(int key) {
        engine::InputSystem::Queue(engine::InputEvent::Key(key, true));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::Key(key, false));
        Frames(1, 0.02f);
    }

    // The lever on that tile.
    ObjectInteraction* Lever(int tileX, int tileY) const {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && obj->item_id == kLever && obj->ObjectTileX == tileX && obj->ObjectTileY == tileY) {
                return obj;
            }
        }
        return nullptr;
    }

    // Frees the pointer, takes the use mode and clicks the object where the view shows it.
    void UseWithThePointer(ObjectInteraction& obj) {
        if (player->MouseLookEnabled) {
            Press(kMouseLookKey);
        }
        ASSERT_FALSE(player->MouseLookEnabled);
        Press(kUseModeKey);
        ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(obj.transform().position() +
                                                                        glm::vec3(0.0f, 0.08f, 0.0f));
        ASSERT_GT(p.z, 0.0f) << "in front of the camera";
        const glm::vec2 at{p.x, p.y};
        {
            engine::RaycastHit hit;
            const auto ray = engine::Camera::main()->ScreenPointToRay(glm::vec2{p.x, p.y});
            const bool h = engine::Physics::Raycast(ray, hit, 5.0f);
            fprintf(stderr, "DBG lever %f %f %f screen %f %f %f hit %d %s %f layer %d\n", obj.transform().position().x,
                    obj.transform().position().y, obj.transform().position().z, p.x, p.y, p.z, h,
                    h ? hit.collider->sceneObject().name().c_str() : "-", h ? hit.distance : 0.0f, obj.sceneObject().layer());
        }
        engine::InputSystem::Queue(engine::InputEvent::MouseMove(at, {0, 0}));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, true, at));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, false, at));
        Frames(1, 0.02f);
        auto* hov = engine::ui::EventSystem::current()->hoveredObject();
        fprintf(stderr, "DBG hovered %s mode %d cam %d x %d\n", hov ? hov->name().c_str() : "-", Character::InteractionMode,
                engine::Camera::main()->pixelWidth(), engine::Camera::main()->pixelHeight());
    }

    static DoorControl& Portcullis(int tileX, int tileY) {
        engine::SceneObject* gate = DoorControl::findDoor(tileX, tileY);
        EXPECT_NE(gate, nullptr);
        return *gate->GetComponent<DoorControl>();
    }

    GameWorldController* world = nullptr;
    GKCharacter* player = nullptr;
};

} // namespace

TEST_F(InPlayTraps, theLeverBesideTheHallsPortcullisRaisesItAndThePlayerWalksThrough) {
    Enter(0, sample::kPortcullisX, sample::kPortcullisY - 3);
    DoorControl& gate = Portcullis(sample::kPortcullisX, sample::kPortcullisY);
    ASSERT_FALSE(gate.state()) << "closed at the start";
    const float beyond = Centre(sample::kPortcullisY + 1);

    // The closed portcullis stops the player.
    EXPECT_FALSE(Walk('w', 2.5f, [&] { fprintf(stderr, "%f %f %f\n", Body().x, Body().y, Body().z); return Body().z > beyond; }));
    EXPECT_LT(Body().z, sample::kPortcullisY * kTile);

    // Back a tile and east, to stand before the lever.
    ASSERT_TRUE(Walk('s', 3.0f, [&] { return Body().z < Centre(sample::kLeverY - 1); }));
    ASSERT_TRUE(Walk('d', 3.0f, [&] { return Body().x > Centre(sample::kLeverX); }));
    ObjectInteraction* lever = Lever(sample::kLeverX, sample::kLeverY);
    ASSERT_NE(lever, nullptr);
    UseWithThePointer(*lever);
    Frames(80, 0.02f); // the portcullis rises over 1.3 seconds
    EXPECT_TRUE(gate.state()) << "raised by the lever";

    // West to the portcullis's tile and north through it.
    ASSERT_TRUE(Walk('a', 3.0f, [&] { return Body().x < Centre(sample::kPortcullisX) + 0.05f; }));
    EXPECT_TRUE(Walk('w', 4.0f, [&] { return Body().z > beyond; })) << "stopped at z " << Body().z;

    // The lever's trigger stays: pulling it again leaves the raised portcullis raised.
    EXPECT_NE(lever->link, 0);
}

TEST_F(InPlayTraps, onLevelOneThePlateAndTheLeverTogetherOpenThePortcullis) {
    Enter(1, sample::kLevel1PlateX, sample::kLevel1PlateY + 2);
    DoorControl& gate = Portcullis(sample::kLevel1PortcullisX, sample::kLevel1PortcullisY);
    ASSERT_FALSE(gate.state());
    Quest& quest = *Quest::instance;

    // North onto the plate: it sets its variable, and the check behind it still fails.
    ASSERT_TRUE(Walk('w', 3.0f, [&] { return Body().z > Centre(sample::kLevel1PlateY); }));
    Frames(5, 0.02f);
    EXPECT_EQ(quest.variables[sample::kLevel1PlateVariable], 258);
    EXPECT_EQ(quest.variables[sample::kLevel1LeverVariable], 0);
    Frames(80, 0.02f);
    EXPECT_FALSE(gate.state()) << "the plate alone does not open it";

    // East and north to stand before the lever, and pull it.
    ASSERT_TRUE(Walk('d', 4.0f, [&] { return Body().x > Centre(sample::kLevel1LeverX); }));
    ASSERT_TRUE(Walk('w', 3.0f, [&] { return Body().z > Centre(sample::kLevel1LeverY - 1); }));
    ObjectInteraction* lever = Lever(sample::kLevel1LeverX, sample::kLevel1LeverY);
    ASSERT_NE(lever, nullptr);
    UseWithThePointer(*lever);
    EXPECT_EQ(quest.variables[sample::kLevel1LeverVariable], 257);
    Frames(80, 0.02f);
    EXPECT_TRUE(gate.state()) << "both variables set: the check trap opened it";

    // West to the portcullis's column and north through it.
    ASSERT_TRUE(Walk('a', 3.0f, [&] { return Body().x < Centre(sample::kLevel1PortcullisX) + 0.05f; }));
    EXPECT_TRUE(Walk('w', 4.0f, [&] { return Body().z > Centre(sample::kLevel1PortcullisY + 1); }))
        << "stopped at z " << Body().z;
}
