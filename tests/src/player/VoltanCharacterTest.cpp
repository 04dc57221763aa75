/*
 * Drives the player character through its cursor, its mouse look toggle and picking up an object.
 * A helper builds a body with a camera as its child and runs one frame, after which the character
 * has found both look components by itself. Some tests then call OnGUI or PickupMode directly with
 * chosen input, while another queues a key event and lets a whole frame deliver it.
 */
#include "EngineTest.h"

#include "objects/ObjectInteraction.h"
#include "player/PlayerInventory.h"
#include "player/VoltanCharacter.h"
#include "shell/InputManager.h"
#include "shell/MouseLook.h"
#include "world/GameWorldController.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

using namespace Hollowmark;

namespace {

class VoltanCharacterTest : public EngineTest {
protected:
    VoltanCharacter& MakePlayer() {
        engine::SceneObject& body = Scene().CreateObject("Voltan");
        xAxis = &body.AddComponent<Game::MouseLook>();
        engine::SceneObject& head = Scene().CreateObject("Main Camera", &body);
        yAxis = &head.AddComponent<Game::MouseLook>();
        head.AddComponent<engine::Camera>().isMainCamera = true;
        // Both start switched off, so the tests can tell that the toggle turned them on.
        xAxis->enabled(false);
        yAxis->enabled(false);
        auto& player = body.AddComponent<VoltanCharacter>();
        // Must be set before the frame below, in which the character hands it to the input system
        // as the pointer's picture.
        player.CursorIconBlank = engine::Texture2D::Create(16, 16);
        Frames(1);
        return player;
    }
    Game::MouseLook* xAxis = nullptr;
    Game::MouseLook* yAxis = nullptr;
};

} // namespace

TEST_F(VoltanCharacterTest, eTogglesMouseLookAndTheCursorFollowsThePointerOrTheScreensCentre) {
    VoltanCharacter& player = MakePlayer();
    EXPECT_EQ(player.XAxis.get(), xAxis);
    EXPECT_EQ(player.YAxis.get(), yAxis);
    EXPECT_EQ(engine::InputSystem::cursorImage(), player.CursorIconBlank) << "the system pointer's blank picture";
    // A key of -1 means no key. The 64 pixel cursor is centred on the pointer: 300 - 32 = 268 and
    // 200 - 32 = 168.
    player.OnGUI({-1, {300.0f, 200.0f}}, 1920, 1080);
    EXPECT_EQ(player.CursorRect, (engine::Rect{268.0f, 168.0f, 64.0f, 64.0f}));
    player.OnGUI({VoltanCharacter::KEY_E, {300.0f, 200.0f}}, 1920, 1080);
    EXPECT_TRUE(player.MouseLookEnabled);
    EXPECT_TRUE(xAxis->enabled() && yAxis->enabled());
    // In mouse look the pointer is ignored and the screen's centre counts: 1920 / 2 - 32 = 928.
    EXPECT_EQ(player.CursorRect.x, 928.0f);
    EXPECT_EQ(player.CursorRect.y, 508.0f);
    player.cursorSizeX = 33;
    player.OnGUI({-1, {0.0f, 0.0f}}, 1921, 1080);
    // 1921 / 2 gives 960 and 33 / 2 gives 16, both rounded down.
    EXPECT_EQ(player.CursorRect.x, 960.0f - 16.0f); // halves in whole numbers
    player.OnGUI({VoltanCharacter::KEY_E, {11.0f, 40.0f}}, 1920, 1080);
    EXPECT_FALSE(player.MouseLookEnabled);
    EXPECT_FALSE(xAxis->enabled() || yAxis->enabled());
    // The result is -5: the cursor may hang over the screen's edge and is not clamped.
    EXPECT_EQ(player.CursorRect.x, 11.0f - 16.0f);
}

TEST_F(VoltanCharacterTest, theEKeyOfTheFrameTogglesMouseLookInPlay) {
    VoltanCharacter& player = MakePlayer();
    engine::InputEvent key;
    key.type = engine::InputEventType::KeyDown;
    key.code = engine::KeyCode::A + ('e' - 'a');
    engine::InputSystem::Queue(key);
    Frames(1);
    EXPECT_TRUE(player.MouseLookEnabled);
    EXPECT_EQ(player.CursorRect.x, static_cast<float>(engine::Screen::width / 2 - 32));
    // No new key event arrives in this frame, so one press must toggle only once.
    Frames(1);
    EXPECT_TRUE(player.MouseLookEnabled);
}

TEST_F(VoltanCharacterTest, pickUpTakesTheObjectUnderThePointerIntoAnEmptyHand) {
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    engine::SceneObject& marker = Scene().CreateObject("InventoryMarker");
    marker.transform().position({100.0f, 5.0f, 100.0f});
    world.InventoryMarker = &marker;
    VoltanCharacter& player = MakePlayer();
    auto& inventory = player.sceneObject().AddComponent<PlayerInventory>();
    // A box 2 units ahead of the camera, under the pointer at the screen's centre.
    engine::SceneObject& thing = Scene().CreateObject("thing");
    thing.transform().position({0.0f, 0.0f, 2.0f});
    thing.AddComponent<engine::BoxCollider>().size({0.5f, 0.5f, 0.5f});
    auto& object = thing.AddComponent<ObjectInteraction>();
    engine::SceneObject& far = Scene().CreateObject("far");
    // Two units to the side, so a ray through the screen's centre misses it and only `thing` can
    // be picked.
    far.transform().position({2.0f, 0.0f, 4.0f});
    far.AddComponent<engine::BoxCollider>().size({0.5f, 0.5f, 0.5f});
    far.AddComponent<ObjectInteraction>();
    Frames(1);

    // Sets the pointer position that PickupMode works from. The object then goes to the hand and
    // its body is moved to the inventory marker, out of the scene's way.
    Game::InputManager::ReportTouch({engine::Screen::width / 2.0f, engine::Screen::height / 2.0f});
    player.PickupMode();
    EXPECT_EQ(inventory.ObjectInHand(), &object);
    EXPECT_TRUE(inventory.JustPickedup);
    EXPECT_EQ(thing.transform().position(), glm::vec3(100.0f, 5.0f, 100.0f));
    EXPECT_EQ(VoltanCharacter::InvMarker.get(), &marker);
}
