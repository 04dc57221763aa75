#pragma once

#include "shell/InputManager.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class VirtualMouseInput;
}

namespace Hollowmark::Game {

// Shows the gamepad's virtual cursor only for gamepad input, keeps its pixel size whatever the canvas scale and
// keeps it on screen.
class VirtualMouseUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> canvasRectTransform; // the canvas the cursor lives on
    engine::Ref<engine::VirtualMouseInput> virtualMouseInput;

    // The cursor is shown exactly for gamepad input.
    void UpdateVisibility(InputManager::InputType type);
    void UpdateLocalScale();
    // Hidden while a key is being rebound; back 0.1 s of real time after the rebinding overlay closes.
    void OnKeyRebindStarted(bool isRebindActive);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfterRebind();

    engine::Event<InputManager::InputType>::Token typeToken_ = 0;
    uint64_t rebindToken_ = 0;
};

} // namespace Hollowmark::Game
