#pragma once

#include "shell/Presenter.h"
#include "shell/View.h"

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

namespace Hollowmark::Game {

class RootView;

// The start screen's actions. Subscribes to both path events when it is made and never leaves them, so it
// outlives its view; its handlers reach the view weakly.
class RootViewPresenter : public Presenter<RootView> {
public:
    static constexpr const char* SlashSymbol = "/";
    // The start screen's scene index of the game.
    static constexpr int GameSceneIndex = 1;
    // The app's privacy-policy document, shipped with it; set by the app at start.
    static std::string PrivacyPolicyPath;

    explicit RootViewPresenter(IView& view);

    void OnSetGamePathButtonClicked();
    void OnSetMusicPathButtonClicked();
    // Loads the game scene, only when a game folder is set.
    void OnStartGameButtonClicked();
    void OnExitButtonClicked();
    void OnPrivacyPolicyClicked();
};

// The start screen: the game and music folders, and the buttons to start, choose the folders, open the settings,
// read the privacy policy and quit.
class RootView : public View<RootViewPresenter> {
public:
    static constexpr const char* TypeName = "RootView";

    // Set in the view's resource.
    engine::Ref<engine::ui::Text> _gamePathText;
    engine::Ref<engine::ui::Text> _musicPathText;
    engine::Ref<engine::ui::Button> _startGameButton;
    engine::Ref<engine::ui::Button> _setPathToGameButton;
    engine::Ref<engine::ui::Button> _setPathToMusicButton;
    engine::Ref<engine::ui::Button> _showSettingsViewButton;
    engine::Ref<engine::ui::Button> _exitGameButton;
    engine::Ref<engine::ui::Button> _privacyPolicyButton;

    // Shows the path and lets the start button be used exactly when it is not empty.
    void UpdateGamePath(const std::string& gamePath);
    void UpdateMusicPath(const std::string& musicPath);

    // Quits the app.
    void OnBackButtonPressed() override;
    void OnViewInitialized() override;

    static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent);
};

} // namespace Hollowmark::Game
