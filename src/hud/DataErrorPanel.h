#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Hollowmark {

class GKHUD;

// The panel of the HUD's error label (`GKHUD.ErrorText`), on a canvas of its own over everything else, so that it
// shows while the HUD itself is hidden. A data-file error shows as a strip across the top of the screen. When the
// game cannot go on (a game folder that lacks or cannot read what the game needs), the panel covers the screen
// with the reason and a way back: its button and Escape return to the start screen, where another folder can be
// chosen.
class DataErrorPanel : public engine::Component {
public:
    static DataErrorPanel* instance;

    engine::Ref<engine::SceneObject> Strip;    // the label's strip across the top
    engine::Ref<engine::SceneObject> Backdrop; // covers the screen while the game cannot go on
    engine::Ref<engine::ui::Text> Label;
    engine::Ref<engine::ui::Button> BackButton;
    bool Stranded = false;

    // Shows `text` on the error label; "" hides it.
    static void Show(const std::string& text);
    // Shows `reason` and the way back to the start screen; play does not go on.
    static void Strand(const std::string& reason);
    // Leaves the game scene for the start screen.
    static void BackToStartScreen();

    // Builds the panel (hidden) and gives the HUD its label.
    static DataErrorPanel& Build(engine::Scene& scene, GKHUD& hud);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();
};

} // namespace Hollowmark
