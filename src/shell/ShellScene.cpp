#include "shell/ShellScene.h"

#include "shell/FolderBrowserView.h"
#include "shell/GameInputActions.h"
#include "shell/GamepadRebindView.h"
#include "shell/GravonKelldeepApplication.h"
#include "shell/InputManager.h"
#include "shell/Logger.h"
#include "shell/NavigatorHolder.h"
#include "shell/RootView.h"
#include "shell/ScreenControlsConfigurator.h"
#include "shell/SettingsView.h"

#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark::Game {

void ShellScene::RegisterViews() {
    engine::Resources::Register("Views/RootView", &RootView::Build);
    engine::Resources::Register("Views/SettingsView", &SettingsView::Build);
    engine::Resources::Register("Views/GamepadRebindView", &GamepadRebindView::Build);
    engine::Resources::Register("Views/FolderBrowserView", &FolderBrowserView::Build);
    engine::Resources::Register("Views/ScreenControlsConfigurator", &ScreenControlsConfigurator::Build);
}

engine::SceneObject& ShellScene::ViewsCanvas(engine::Scene& scene, const char* name) {
    engine::SceneObject& views = scene.CreateObject(name);
    views.layer(5);
    // Laid out at 800 x 600, scaled to the window keeping its shape.
    auto& canvas = views.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution({800.0f, 600.0f});
    canvas.screenMatchMode(engine::ui::Canvas::ScreenMatchMode::Expand);
    canvas.sortingOrder(100); // over the game's HUD
    return views;
}

void ShellScene::Build(engine::Scene& scene) {
    AddGameInputActions();
    RegisterViews();

    // Created in this order, so the start screen's presenter subscribes to the path events (while the holder
    // starts) before the logger does: a new game folder is in the settings before the logger reopens in it.
    auto& holder = scene.CreateObject("NavigatorHolder").AddComponent<NavigatorHolder>();
    holder._viewToPush = ViewType::Of<RootView>();
    holder._viewsHolder = &ViewsCanvas(scene, "Views");
    holder._pushViewOnStart = true;
    if (!Logger::Instance()) { // back from the game, the first one is still logging
        scene.CreateObject("Logger").AddComponent<Logger>();
    }
    scene.CreateObject("Application").AddComponent<GravonKelldeepApplication>();

    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::SceneObject& input = scene.CreateObject("InputManager");
    auto& inputManager = input.AddComponent<InputManager>();
    inputManager._playerInput = &input.AddComponent<engine::PlayerInput>();
    inputManager._playerInputActionAsset = &engine::InputActions::asset();
}

} // namespace Hollowmark::Game
