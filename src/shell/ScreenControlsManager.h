#pragma once

#include "shell/InputManager.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <unordered_map>

namespace engine::ui {
class Button;
}

namespace Hollowmark::Game {

// The on-screen controls of touch play: the keys that their buttons hold down now, by the engine's key-code
// numbers, polled by the game beside the input layer's own key queries; and the controls' visibility: shown
// under touch input unless the settings hide them, with a button for the extra buttons and one that hides all.
class ScreenControlsManager : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _showExtraBtnsButton;
    engine::Ref<engine::ui::Button> _hideAllScreenControlsBtn;
    engine::Ref<engine::SceneObject> _rootPanel; // the parent of all controls
    engine::Ref<engine::SceneObject> _allBtnsHolder;
    engine::Ref<engine::SceneObject> _extraButtonsHolder;

    static void OnKeyDown(int keyCode);
    static void OnKeyUp(int keyCode);
    // False for a key that no button has pressed.
    static bool IsKeyPressed(int keyCode);
    // The key's button went down this frame: for the code that reacts to a key's press rather than its hold.
    static bool WentDown(int keyCode);

    // The root panel is active exactly while touch input is in use and the settings' HideScreenControls is off.
    void ApplyVisibility();

    void Start() override;
    void OnDestroy() override;

private:
    static const bool registered_;
    static inline std::unordered_map<int, bool> _keys;
    static inline std::unordered_map<int, int> downFrames_; // the frame each key's button last went down

    uint64_t closedToken_ = 0;
    engine::Event<InputManager::InputType>::Token typeToken_ = 0;
};

} // namespace Hollowmark::Game
