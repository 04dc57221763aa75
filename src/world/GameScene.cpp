#include "world/GameScene.h"

#include "conversation/ConversationVM.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "cutscenes/MusicController.h"
#include "cutscenes/SoundEffectClips.h"
#include "hud/GKHUD.h"
#include "hud/HudScene.h"
#include "hud/KeyBindings.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetectGK.h"
#include "player/CameraBob.h"
#include "player/CameraShake.h"
#include "player/Container.h"
#include "player/Feet.h"
#include "player/GKCharacter.h"
#include "player/IceCollision.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/FPSInputControllerC.h"
#include "shell/FirstPersonController.h"
#include "shell/GameInputActions.h"
#include "shell/InputManager.h"
#include "shell/Joystick.h"
#include "shell/MouseLook.h"
#include "shell/NavigatorHolder.h"
#include "shell/RebindSaveLoad.h"
#include "shell/ScreenControlsManager.h"
#include "shell/SettingsView.h"
#include "shell/ShellScene.h"
#include "shell/TouchCamera.h"
#include "shell/TouchScreenButton.h"
#include "shell/TouchScreenItemRepositioner.h"
#include "shell/VirtualMouseUI.h"
#include "tools/KelldeepGenerator.h"
#include "tools/WhatTheHellIsSCD_ARK.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <string>

namespace Hollowmark {

GameScene::DeveloperValues GameScene::Developer;

namespace {
const bool registered = engine::Statics::Register([] { GameScene::Developer = GameScene::DeveloperValues{}; });

// "Water" is one of the engine's built-in layers.
void NameLayers() {
    const char* names[] = {"MapMesh", "Lava",  "Ice",    "Nothing",         "GKObjects",
                           "NPCs",    "Doors", "Zanium", "MagicProjectile", "Animation"};
    int layer = 8;
    for (const char* name : names) {
        engine::Layers::SetName(layer++, name);
    }
    // Spells fly through one another (a volley leaves from one point) and through hit effects and trail puffs.
    const int projectiles = engine::Layers::NameToLayer("MagicProjectile");
    engine::Physics::IgnoreLayerCollision(projectiles, projectiles);
    engine::Physics::IgnoreLayerCollision(projectiles, engine::Layers::NameToLayer("Animation"));
}

// Level geometry is built with +z up, +y map north and -x map east; the anchors turn that frame into the
// world's (x east, y up, z north).
glm::quat LevelFrameRotation() {
    return glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
}

engine::SceneObject& Panel(engine::Scene& scene, const char* name, engine::SceneObject& parent, bool active = true) {
    engine::SceneObject& panel = scene.CreateObject(name, &parent);
    panel.layer(5); // UI
    panel.SetActive(active);
    return panel;
}

// One on-screen control: a translucent square with its own opacity and the player's layout of it.
engine::SceneObject& ScreenControl(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                                   glm::vec2 anchor, glm::vec2 offset, float size) {
    engine::SceneObject& control = Panel(scene, name, parent);
    auto& rect = control.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.sizeDelta({size, size});
    rect.anchoredPosition(offset);
    control.AddComponent<engine::ui::Image>().color({1.0f, 1.0f, 1.0f, 0.35f});
    control.AddComponent<engine::ui::CanvasGroup>();
    control.AddComponent<Game::TouchScreenItemRepositioner>();
    return control;
}

engine::SceneObject& KeyButton(engine::Scene& scene, const char* name, engine::SceneObject& parent, glm::vec2 anchor,
                               glm::vec2 offset, int keyCode) {
    engine::SceneObject& button = ScreenControl(scene, name, parent, anchor, offset, 44.0f);
    button.AddComponent<Game::TouchScreenButton>()._keyCode = keyCode;
    return button;
}

// The controls of touch play, over the HUD: the movement stick at the lower left, key buttons at the right, a
// group of extra buttons, and the buttons that show the extras and hide everything. Shown only under touch input.
void BuildScreenControls(engine::Scene& scene, GKCharacter& player) {
    engine::SceneObject& root = scene.CreateObject("ScreenControls");
    root.layer(5);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution({640.0f, 360.0f});
    canvas.sortingOrder(10);
    auto& manager = root.AddComponent<Game::ScreenControlsManager>();

    engine::SceneObject& panel = Panel(scene, "ScreenControlsRoot", root);
    panel.AddComponent<engine::ui::RectTransform>().Stretch();
    engine::SceneObject& all = Panel(scene, "AllButtons", panel);
    all.AddComponent<engine::ui::RectTransform>().Stretch();
    engine::SceneObject& extra = Panel(scene, "ExtraButtons", all, false);
    extra.AddComponent<engine::ui::RectTransform>().Stretch();

    engine::SceneObject& stickArea = ScreenControl(scene, "MoveJoystick", all, {0.0f, 0.0f}, {90.0f, 90.0f}, 120.0f);
    auto& stick = stickArea.AddComponent<engine::ui::OnScreenStick>();
    engine::SceneObject& knob = Panel(scene, "MoveJoystickKnob", stickArea);
    auto& knobRect = knob.AddComponent<engine::ui::RectTransform>();
    knobRect.sizeDelta({48.0f, 48.0f});
    knob.AddComponent<engine::ui::Image>().raycastTarget = false;
    stick.knob = &knobRect;
    auto& joystick = stickArea.AddComponent<Game::Joystick>();
    joystick._joystick = &stick;
    joystick._joystickKnob = &knobRect;
    if (auto* walk = player.sceneObject().GetComponent<Game::FirstPersonController>()) {
        engine::Ref<Game::FirstPersonController> target = walk;
        joystick.OnJoystickStartedToMove.Add([target] {
            if (target) {
                target->OnJoystickMoved();
            }
        });
        stick.onValueChanged.Add([target](glm::vec2 direction) {
            if (target) {
                target->OnJoystickMoved(direction);
            }
        });
    }

    const glm::vec2 right{1.0f, 0.0f};
    KeyButton(scene, "JumpButton", all, right, {-50.0f, 50.0f}, 32);
    KeyButton(scene, "FlyUpButton", all, right, {-50.0f, 110.0f}, 114);
    KeyButton(scene, "FlyDownButton", all, right, {-110.0f, 50.0f}, 118);
    KeyButton(scene, "CastSpellButton", all, right, {-110.0f, 110.0f}, 113);
    KeyButton(scene, "MouseLookButton", all, right, {-170.0f, 50.0f}, 101);
    KeyButton(scene, "TrackButton", extra, right, {-170.0f, 110.0f}, 116);
    for (int n = 0; n < 6; ++n) {
        const std::string name = std::string("F") + std::to_string(n + 1) + "Button";
        KeyButton(scene, name.c_str(), extra, {1.0f, 1.0f}, {-30.0f - 50.0f * static_cast<float>(n), -30.0f}, 282 + n);
    }

    engine::SceneObject& showExtra =
        ScreenControl(scene, "ShowExtraButtons", panel, {0.0f, 1.0f}, {30.0f, -30.0f}, 36.0f);
    engine::SceneObject& hideAll = ScreenControl(scene, "HideAllControls", panel, {0.0f, 1.0f}, {80.0f, -30.0f}, 36.0f);
    manager._showExtraBtnsButton = &showExtra.AddComponent<engine::ui::Button>();
    manager._hideAllScreenControlsBtn = &hideAll.AddComponent<engine::ui::Button>();
    manager._rootPanel = &panel;
    manager._allBtnsHolder = &all;
    manager._extraButtonsHolder = &extra;
}

GKCharacter& BuildPlayer(engine::Scene& scene, engine::SceneObject& inventoryMarker) {
    // The body's origin is the middle of its capsule, 0.5 above the floor it stands on; rays of the view pass
    // through it.
    engine::SceneObject& body = scene.CreateObject("Gronk");
    body.layer(engine::Layers::NameToLayer("Ignore Raycast"));
    auto& capsule = body.AddComponent<engine::CharacterController>();
    capsule.radius(0.3f);
    capsule.height(1.0f);
    capsule.skinWidth = 0.05f;
    capsule.stepOffset = 0.3f;
    capsule.slopeLimit = 45.0f;
    body.AddComponent<Skills>();
    body.AddComponent<Magic>();
    body.AddComponent<Container>();
    auto& inventory = body.AddComponent<PlayerInventory>();
    inventory.InventoryMarker = &inventoryMarker;
    auto& player = body.AddComponent<GKCharacter>();
    auto& lookX = body.AddComponent<Game::MouseLook>();
    lookX.axes = Game::MouseLook::RotationAxes::MouseX;
    body.AddComponent<Game::FPSInputControllerC>();
    body.AddComponent<Game::FirstPersonController>();
    // After the input components, so that it moves by this frame's keys and turn, not the last frame's.
    auto& motor = body.AddComponent<engine::CharacterMotor>();
    body.AddComponent<IceCollision>();
    engine::SceneObject& feet = scene.CreateObject("Feet", &body);
    feet.transform().localPosition({0.0f, -0.5f, 0.0f});
    feet.AddComponent<Feet>();
    player.aud = &body.AddComponent<engine::AudioSource>();
    player.footsteps = &feet.AddComponent<engine::AudioSource>();

    // The camera sits in the body at the bob's resting height.
    engine::SceneObject& camera = scene.CreateObject("MainCamera", &body);
    camera.transform().localPosition({0.0f, 0.91f, 0.0f});
    auto& view = camera.AddComponent<engine::Camera>();
    view.isMainCamera = true;
    view.fieldOfView = 75.0f;
    view.nearClipPlane = 0.05f;
    view.backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    auto& lookY = camera.AddComponent<Game::MouseLook>();
    lookY.axes = Game::MouseLook::RotationAxes::MouseY;
    // The bob moves the camera before the shake adds its offset, after each frame's updates.
    auto& bob = camera.AddComponent<CameraBob>();
    camera.AddComponent<CameraShake>();
    // The player's carried light; its range follows the lit lights in hand and on the shoulders.
    engine::SceneObject& light = scene.CreateObject("PlayerLight", &camera);
    light.AddComponent<engine::PointLight>().range = 16.0f;
    engine::SceneObject& target = scene.CreateObject("TargetPoint", &body);
    target.transform().localPosition({0.0f, 0.5f, 0.0f});

    player.playerCam = &view;
    player.playerMotor = &motor;
    player.playerController = &capsule;
    player.cameraBob = &bob;
    player.XAxis = &lookX;
    player.YAxis = &lookY;
    player.TargetPoint = &target;
    player.walkSpeed = 3.0f;
    return player;
}

// The music output on the controller's own object, and the scene's sound content: synthesised effects, the
// instruments' note and the creatures' voice clips.
void BuildMusicController(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("MusicController");
    object.AddComponent<engine::AudioSource>();
    auto& music = object.AddComponent<MusicController>();
    music.SoundEffects = SoundEffectClips::MakeSoundEffects();
    music.TestAudioClips = SoundEffectClips::MakeVoiceClips();
    auto& instruments = scene.CreateObject("MusicalInstruments", &object).AddComponent<engine::AudioSource>();
    instruments.clip = SoundEffectClips::MakeInstrumentNote();
    music.MusicalInstruments = &instruments;
}

} // namespace

void GameScene::Build(engine::Scene& scene) {
    NameLayers();
    Game::AddGameInputActions();

    // The settings screen is the shell's root view in the game; closing it re-applies the settings.
    Game::ShellScene::RegisterViews();
    auto& navigatorHolder = scene.CreateObject("NavigatorHolder").AddComponent<Game::NavigatorHolder>();
    navigatorHolder._viewToPush = Game::ViewType::Of<Game::SettingsView>();
    navigatorHolder._viewsHolder = &Game::ShellScene::ViewsCanvas(scene, "Views");
    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::SceneObject& inputObject = scene.CreateObject("InputManager");
    auto& inputManager = inputObject.AddComponent<Game::InputManager>();
    inputManager._playerInput = &inputObject.AddComponent<engine::PlayerInput>();
    inputManager._playerInputActionAsset = &engine::InputActions::asset();
    engine::SceneObject& virtualMouse = scene.CreateObject("VirtualMouse");
    virtualMouse.layer(5);
    auto& virtualMouseInput = virtualMouse.AddComponent<engine::VirtualMouseInput>();
    virtualMouse.SetActive(false); // shown only for gamepad input
    inputManager._virtualMouse = &virtualMouse;
    auto& virtualMouseUi = scene.CreateObject("VirtualMouseUI").AddComponent<Game::VirtualMouseUI>();
    virtualMouseUi.virtualMouseInput = &virtualMouseInput;
    inputManager._touchCamera = &scene.CreateObject("TouchCamera").AddComponent<Game::TouchCamera>();
    inputObject.AddComponent<Game::RebindSaveLoad>();

    const glm::quat levelFrame = LevelFrameRotation();
    engine::SceneObject& levelModel = scene.CreateObject("LevelModel");
    levelModel.layer(engine::Layers::NameToLayer("MapMesh"));
    levelModel.transform().rotation(levelFrame);
    engine::SceneObject& sceneryModel = scene.CreateObject("SceneryModel");
    sceneryModel.layer(engine::Layers::NameToLayer("MapMesh"));
    sceneryModel.transform().rotation(levelFrame);
    engine::SceneObject& objectMarker = scene.CreateObject("_ObjectMarker");
    engine::SceneObject& inventoryMarker = scene.CreateObject("InventoryMarker");
    engine::SceneObject& halcyLevelModel = scene.CreateObject("HalcyLevelModel");
    halcyLevelModel.SetActive(false);
    engine::SceneObject& halcyTerrain = scene.CreateObject("HalcyTerrain");
    halcyTerrain.SetActive(false);
    // Halcy heights 0 (the middle of the terrain's range) at world height 0.
    halcyTerrain.transform().position({0.0f, -4096.0f, 0.0f});
    engine::SceneObject& navLand = scene.CreateObject("NavMeshLand");
    engine::SceneObject& navWater = scene.CreateObject("NavMeshWater");
    engine::SceneObject& navLava = scene.CreateObject("NavMeshLava");
    engine::SceneObject& navAir = scene.CreateObject("NavMeshAir");
    for (engine::SceneObject* holder : {&navLand, &navWater, &navLava, &navAir}) {
        holder->AddComponent<engine::NavMeshSurface>();
    }

    GKCharacter& player = BuildPlayer(scene, inventoryMarker);
    GKHUD& hud = HudScene::Build(scene);
    BuildScreenControls(scene, player);

    scene.CreateObject("StringController").AddComponent<StringController>();
    BuildMusicController(scene);
    auto& conversation = scene.CreateObject("ConversationVM").AddComponent<ConversationVM>();
    scene.CreateObject("GameClock").AddComponent<GameClock>();
    scene.CreateObject("Quest").AddComponent<Quest>();
    engine::SceneObject& fpsCounter = scene.CreateObject("FPSCounter", &hud.sceneObject());
    fpsCounter.layer(5);

    auto& world = scene.CreateObject("GameWorldController").AddComponent<GameWorldController>();
    world.Character = &player;
    world.MouseX = player.XAxis;
    world.MouseY = player.YAxis;
    world.VirtualMouse = &virtualMouseInput;
    world.LevelModel = &levelModel;
    world.SceneryModel = &sceneryModel;
    world._ObjectMarker = &objectMarker;
    world.InventoryMarker = &inventoryMarker;
    world.HalcyLevelModel = &halcyLevelModel;
    world.HalcyTerrain = &halcyTerrain;
    world.NavMeshLand = &navLand;
    world.NavMeshWater = &navWater;
    world.NavMeshLava = &navLava;
    world.NavMeshAir = &navAir;
    world.keybinds = hud.sceneObject().GetComponent<KeyBindings>();
    world.convVM = &conversation;
    world._fpsCounter = &fpsCounter;
    world.modelMaterial = engine::Material::Create(engine::Shader::kDiffuse);
    world.modelMaterial->name = "Materials/Model3D";
    // The scene's own values.
    world.LevelNo = -1;
    world.startLevel = 0;
    world.EnableTextureAnimation = true;
    world.EnableKelldeepGenerator = Developer.EnableKelldeepGenerator;
    world.CreateReports = Developer.CreateReports;
    world.ShowOnlyInUse = Developer.ShowOnlyInUse;

    auto& generator = scene.CreateObject("KelldeepGenerator").AddComponent<KelldeepGenerator>();
    generator.Seed = Developer.Seed;
    generator.startX = Developer.startX;
    generator.startY = Developer.startY;
    auto& dump = scene.CreateObject("WhatTheHellIsSCD_ARK").AddComponent<WhatTheHellIsSCD_ARK>();
    dump.DoTheThingThisCodeDoes = Developer.DumpScdArk;
    dump.TableView = Developer.TableView;
    world.whatTheHellIsThatFileFor = &dump;
}

bool GameScene::ReadDeveloperArguments(const std::vector<std::string>& arguments, DeveloperValues& values,
                                       std::string& error) {
    constexpr std::string_view kGenerate = "--generate-levels";
    for (const std::string& argument : arguments) {
        if (argument == "--reports") {
            values.CreateReports = true;
            values.DumpScdArk = true;
            continue;
        }
        if (argument == kGenerate) {
            values.EnableKelldeepGenerator = true;
            continue;
        }
        if (argument.rfind(std::string(kGenerate) + "=", 0) != 0) {
            error = "unknown argument " + argument;
            return false;
        }
        // SEED or SEED,X,Y.
        int numbers[3] = {0, 0, 0};
        int count = 0;
        const char* p = argument.data() + kGenerate.size() + 1;
        const char* end = argument.data() + argument.size();
        while (count < 3) {
            const auto [next, ec] = std::from_chars(p, end, numbers[count]);
            if (ec != std::errc{} || next == p) {
                break;
            }
            ++count;
            p = next;
            if (p == end || *p != ',') {
                break;
            }
            ++p;
        }
        const bool startOk = count == 3 && numbers[1] >= 1 && numbers[1] <= 62 && numbers[2] >= 1 && numbers[2] <= 62;
        if (p != end || (count != 1 && !startOk)) {
            error = "expected --generate-levels=SEED or --generate-levels=SEED,X,Y with X and Y from 1 to 62, not " +
                    argument;
            return false;
        }
        values.EnableKelldeepGenerator = true;
        values.Seed = numbers[0];
        if (count == 3) {
            values.startX = numbers[1];
            values.startY = numbers[2];
        }
    }
    return true;
}

} // namespace Hollowmark
