/*
 * Runs a small player each frame. Start finds the two mouse-look components and sets the blank
 * pointer picture; Update then turns the frame's input into interface events for OnGUI. OnGUI
 * handles the toggle key before it works out CursorRect, so the rectangle follows the mode just
 * chosen. PickupMode stands apart from that path and moves a hit object into the PlayerInventory
 * on the same scene object.
 */
#include "player/VoltanCharacter.h"

#include "objects/ObjectInteraction.h"
#include "player/PlayerInventory.h"
#include "shell/InputManager.h"
#include "shell/MouseLook.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Hollowmark {

int VoltanCharacter::InteractionMode = 0;
engine::Ref<engine::SceneObject> VoltanCharacter::InvMarker;

namespace {
const bool registered = engine::Statics::Register([] {
    VoltanCharacter::InteractionMode = 0;
    VoltanCharacter::InvMarker = nullptr;
});
} // namespace

void VoltanCharacter::Start() {
    XAxis = sceneObject().GetComponent<Game::MouseLook>();
    for (engine::Transform* child : transform().children()) {
        // The second mouse look sits on the child with exactly this name; without such a child
        // YAxis stays unset, which OnGUI tolerates.
        if (child->sceneObject().name() == "Main Camera") {
            YAxis = child->sceneObject().GetComponent<Game::MouseLook>();
            break;
        }
    }
    engine::InputSystem::SetCursorImage(CursorIconBlank, {0, 0});
}

void VoltanCharacter::Update() {
    const int width = engine::Screen::width;
    const int height = engine::Screen::height;
    // The interface pass counts from the top-left; the mouse from the bottom-left.
    const glm::vec2 mouse = engine::InputSystem::mouse().position;
    const glm::vec2 pointer{mouse.x, static_cast<float>(height) - mouse.y};
    for (const engine::InputEvent& e : engine::InputSystem::frameEvents()) {
        // Repeats are dropped, so holding E switches the mode once and not again on each repeat.
        if (e.type == engine::InputEventType::KeyDown && !e.repeat) {
            OnGUI({e.code, pointer}, width, height);
        }
    }
    // This event carries no key and is sent every frame, so the cursor is placed even when nothing
    // was pressed.
    OnGUI({-1, pointer}, width, height);
}

void VoltanCharacter::PickupMode() {
    // Looked up on first use and then kept; while there is no world controller it stays null and
    // the next call tries again.
    if (!InvMarker) {
        if (GameWorldController* world = GameWorldController::instance) {
            InvMarker = world->InventoryMarker;
        }
    }
    PlayerInventory* inventory = sceneObject().GetComponent<PlayerInventory>();
    if (!inventory || inventory->ObjectInHand()) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(Game::InputManager::MousePosition()), hit, pickupRange) ||
        !hit.collider) {
        return;
    }
    auto* picked = hit.collider->sceneObject().GetComponent<ObjectInteraction>();
    if (!picked) {
        return;
    }
    inventory->ObjectInHand(picked);
    inventory->JustPickedup = true;
    if (const engine::SceneObject* marker = InvMarker.get()) {
        picked->transform().position(marker->transform().position());
    }
}

void VoltanCharacter::OnGUI(const GuiEvent& event, int screenWidth, int screenHeight) {
    if (event.keyDown == KEY_E) {
        MouseLookEnabled = !MouseLookEnabled;
        for (const auto& look : {XAxis, YAxis}) {
            if (Game::MouseLook* component = look.get()) {
                component->enabled(MouseLookEnabled);
            }
        }
    }
    // Half the cursor size is taken off to centre the picture: on a screen 1280 wide, size 64
    // gives a left edge of 640 - 32 = 608 with mouse look on, and a pointer at x 100 gives 68 with
    // it off.
    const int left =
        MouseLookEnabled ? screenWidth / 2 - cursorSizeX / 2 : static_cast<int>(event.pointer.x) - cursorSizeX / 2;
    const int top =
        MouseLookEnabled ? screenHeight / 2 - cursorSizeY / 2 : static_cast<int>(event.pointer.y) - cursorSizeY / 2;
    CursorRect = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(cursorSizeX),
                  static_cast<float>(cursorSizeY)};
}

} // namespace Hollowmark
