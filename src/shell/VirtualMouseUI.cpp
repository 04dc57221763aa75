/*
 * Switches the virtual cursor's object on and off as the input manager reports input type changes
 * and key rebinds. Start hooks both callbacks and then applies the current type itself, so the
 * cursor is right before the first change arrives. The one per-frame job is the clamp in
 * LateUpdate.
 */
#include "shell/VirtualMouseUI.h"

#include "engine/input/VirtualMouseInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark::Game {

void VirtualMouseUI::Start() {
    UpdateLocalScale();
    rebindToken_ = InputManager::AddOnKeyRebindStarted([this](bool active) { OnKeyRebindStarted(active); });
    typeToken_ = InputManager::OnInputTypeChanged.Add([this](InputManager::InputType type) { UpdateVisibility(type); });
    UpdateVisibility(InputManager::CurrentInputType());
}

void VirtualMouseUI::OnDestroy() {
    // Both callbacks capture this, so they have to be removed before the component goes away.
    InputManager::OnInputTypeChanged.Remove(typeToken_);
    InputManager::RemoveOnKeyRebindStarted(rebindToken_);
}

void VirtualMouseUI::UpdateLocalScale() {
    if (!virtualMouseInput || !canvasRectTransform) {
        return;
    }
    // The reciprocal cancels the canvas scale: at 2 the cursor gets 0.5. Zero has no reciprocal
    // and leaves the scale alone.
    const float scale = canvasRectTransform->transform().lossyScale().x;
    if (scale != 0.0f) {
        virtualMouseInput->transform().localScale(glm::vec3(1.0f / scale));
    }
}

void VirtualMouseUI::UpdateVisibility(InputManager::InputType type) {
    if (virtualMouseInput) {
        virtualMouseInput->sceneObject().SetActive(type == InputManager::InputType::Gamepad);
    }
}

void VirtualMouseUI::OnKeyRebindStarted(bool isRebindActive) {
    if (isRebindActive) {
        if (virtualMouseInput) {
            virtualMouseInput->sceneObject().SetActive(false);
        }
        return;
    }
    StartRoutine(ShowAfterRebind());
}

engine::Routine VirtualMouseUI::ShowAfterRebind() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    // Read again after the wait, since the input type may have changed meanwhile.
    UpdateVisibility(InputManager::CurrentInputType());
}

void VirtualMouseUI::LateUpdate() {
    if (!virtualMouseInput) {
        return;
    }
    glm::vec2& p = virtualMouseInput->position;
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(engine::Screen::width));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(engine::Screen::height));
}

} // namespace Hollowmark::Game
