/*
 * Runs the start screen, where the player picks the folders and starts the game. Build makes the
 * widgets and stores them in the view's references; OnViewInitialized then wires the clicks and
 * shows the current paths. A folder click goes to the presenter, which sets the path mode and
 * opens the picker; the chosen path comes back through the application's path events, whose
 * handlers store it in the shared GameModel and refresh the view. The references must be set
 * before OnViewInitialized, since a missing button is passed over without a message.
 */
#include "shell/RootView.h"

#include "core/GameModel.h"
#include "shell/DirectoryPicker.h"
#include "shell/GravonKelldeepApplication.h"
#include "shell/Navigator.h"
#include "shell/SettingsView.h"
#include "shell/ShellUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/device/Url.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Hollowmark::Game {

std::string RootViewPresenter::PrivacyPolicyPath;

namespace {
// Initialised for its side effect: the navigator learns of the presenter without a call from
// elsewhere.
const bool registered = Navigator::RegisterPresenter<RootViewPresenter>();
const bool resetPolicy = engine::Statics::Register([] { RootViewPresenter::PrivacyPolicyPath.clear(); });

// A button's click runs the presenter's action while the view lives.
template <typename Action> void Wire(engine::ui::Button* button, RootView& view, Action action) {
    if (!button) {
        return;
    }
    // The handler is kept by the button's event, so it holds a Ref instead of the view itself and
    // tests both the view and its presenter at the time of the click.
    engine::Ref<RootView> self = &view;
    button->onClick.Add([self, action] {
        if (self && self->Presenter()) {
            ShellUi::Guarded([&] { (self->Presenter()->*action)(); });
        }
    });
}
} // namespace

RootViewPresenter::RootViewPresenter(IView& view) : Presenter(view) {
    // Both handlers capture this Ref and not the presenter, so they touch no member of it when an
    // event arrives.
    engine::Ref<RootView> shown = View;
    GravonKelldeepApplication::OnGamePathSet.Add([shown](const std::string& path) {
        GameModel& model = GameModel::CurrentModel();
        // The folder is stored with a slash at its end: "/games/one" becomes "/games/one/". The
        // model is written even when the view is gone; only the refresh below depends on it.
        model.BasePath = path + SlashSymbol;
        GravonKelldeepApplication::UsingRunGameFolder = false;
        if (shown) {
            shown->UpdateGamePath(model.BasePath);
        }
    });
    GravonKelldeepApplication::OnMusicPathSet.Add([shown](const std::string& path) {
        GameModel& model = GameModel::CurrentModel();
        model.GK1SoundBank = path + SlashSymbol;
        GravonKelldeepApplication::UsingRunMusicFolder = false;
        if (shown) {
            shown->UpdateMusicPath(model.GK1SoundBank);
        }
    });
}

void RootViewPresenter::OnSetGamePathButtonClicked() {
    // PickDirectory takes no argument, so the mode set before the call is what tells a game folder
    // request from a music folder request.
    GravonKelldeepApplication::PathMode = PathMode::BasePath;
    DirectoryPicker::PickDirectory();
}

void RootViewPresenter::OnSetMusicPathButtonClicked() {
    GravonKelldeepApplication::PathMode = PathMode::Music;
    DirectoryPicker::PickDirectory();
}

void RootViewPresenter::OnStartGameButtonClicked() {
    // UpdateGamePath already disables the button for an empty path; this check holds for calls
    // that don't come through the button.
    if (GameModel::CurrentModel().BasePath.empty()) {
        return;
    }
    if (engine::Engine* engine = engine::Engine::instance()) {
        engine->LoadScene(GameSceneIndex);
    }
}

void RootViewPresenter::OnExitButtonClicked() {
    if (engine::Engine* engine = engine::Engine::instance()) {
        engine->Quit();
    }
}

void RootViewPresenter::OnPrivacyPolicyClicked() {
    if (PrivacyPolicyPath.empty()) {
        engine::LogError("The privacy policy is not shipped with this build");
        return;
    }
    engine::Url::Open(engine::Url::FromFilePath(PrivacyPolicyPath));
}

namespace {
// A long path shows its end, which names the folder.
std::string Shown(const std::string& path, const char* none) {
    // Counted in bytes of UTF-8, so a path with accented letters is cut at fewer than 50
    // characters.
    constexpr size_t kMax = 50;
    if (path.empty()) {
        return none;
    }
    if (path.size() <= kMax) {
        return path;
    }
    // Keeps the last 49 bytes, which leaves room for the mark in front. A path of 60 bytes starts
    // at 60 - 49 = 11.
    size_t start = path.size() - (kMax - 1);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 11 is the second half of a
    // two-byte letter, the text starts at 12, since half a letter would make the string invalid.
    while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80) {
        ++start; // not inside a character
    }
    return "\xE2\x80\xA6" + path.substr(start);
}
} // namespace

void RootView::UpdateGamePath(const std::string& gamePath) {
    if (_gamePathText) {
        _gamePathText->text(Shown(gamePath, "(not chosen)"));
    }
    if (_startGameButton) {
        ShellUi::SetInteractable(*_startGameButton, !gamePath.empty());
    }
}

void RootView::UpdateMusicPath(const std::string& musicPath) {
    if (_musicPathText) {
        _musicPathText->text(Shown(musicPath, "(none)"));
    }
}

void RootView::OnBackButtonPressed() {
    if (Presenter()) {
        Presenter()->OnExitButtonClicked();
    }
}

void RootView::OnViewInitialized() {
    Wire(_exitGameButton.get(), *this, &RootViewPresenter::OnExitButtonClicked);
    Wire(_startGameButton.get(), *this, &RootViewPresenter::OnStartGameButtonClicked);
    Wire(_setPathToGameButton.get(), *this, &RootViewPresenter::OnSetGamePathButtonClicked);
    Wire(_setPathToMusicButton.get(), *this, &RootViewPresenter::OnSetMusicPathButtonClicked);
    Wire(_privacyPolicyButton.get(), *this, &RootViewPresenter::OnPrivacyPolicyClicked);
    // Not done by Wire, because the action belongs to the navigator and is no member function of
    // the presenter.
    if (_showSettingsViewButton) {
        engine::Ref<RootView> self = this;
        _showSettingsViewButton->onClick.Add([self] {
            if (self && self->Navigator()) {
                ShellUi::Guarded([&] { self->Navigator()->PushView<SettingsView>(); });
            }
        });
    }
    // The first fill uses the same functions as a later pick, so the start button is disabled from
    // the beginning when no game folder is set.
    const GameModel& model = GameModel::CurrentModel();
    UpdateGamePath(model.BasePath);
    UpdateMusicPath(model.GK1SoundBank);
}

engine::SceneObject& RootView::Build(engine::Scene& scene, engine::SceneObject* parent) {
    using namespace ShellUi;
    engine::SceneObject& root = Screen(scene, TypeName, parent);
    // Added before the children, so that each widget can be put in its reference as it is made.
    auto& view = root.AddComponent<RootView>();
    Label(scene, "Title", root, "Hollowmark", 0, 40, 800, 60, 44, engine::ui::TextAnchor::MiddleCenter).color(kAccent);
    Label(scene, "Subtitle", root, "First-person dungeon adventures from your own game files", 0, 100, 800, 28, 16,
          engine::ui::TextAnchor::MiddleCenter)
        .color(kDimText);

    // The layout is centred in a width of 800: 60 + 680 + 60 here, and 275 + 250 + 275 for the
    // column of buttons below.
    engine::SceneObject& folders = Box(scene, "Folders", root, 60, 150, 680, 150);
    Fill(folders, kPanel);
    Label(scene, "GameFolderLabel", folders, "Game folder", 20, 16, 200, 26, 16).color(kDimText);
    // Left empty here; OnViewInitialized writes the path or its placeholder.
    view._gamePathText = &Label(scene, "_gamePathText", folders, "", 20, 42, 470, 30, 16);
    view._setPathToGameButton = &Button(scene, "_setPathToGameButton", folders, "Choose...", 510, 34, 150, 40);
    Label(scene, "MusicFolderLabel", folders, "Music folder (optional)", 20, 82, 300, 26, 16).color(kDimText);
    view._musicPathText = &Label(scene, "_musicPathText", folders, "", 20, 108, 470, 30, 16);
    view._setPathToMusicButton = &Button(scene, "_setPathToMusicButton", folders, "Choose...", 510, 100, 150, 40);

    view._startGameButton = &Button(scene, "_startGameButton", root, "Start", 275, 330, 250, 56);
    // Button returns the button alone, so its caption is looked up among the children to enlarge
    // it.
    if (auto* text = view._startGameButton->sceneObject().GetComponentInChildren<engine::ui::Text>()) {
        text->fontSize(24);
    }
    view._showSettingsViewButton = &Button(scene, "_showSettingsViewButton", root, "Settings", 275, 402, 250, 44);
    view._exitGameButton = &Button(scene, "_exitGameButton", root, "Quit", 275, 462, 250, 44);
    view._privacyPolicyButton = &Button(scene, "_privacyPolicyButton", root, "Privacy policy", 600, 546, 180, 36);
    return root;
}

} // namespace Hollowmark::Game
