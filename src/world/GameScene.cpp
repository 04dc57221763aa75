/*
 * Assembles the game's scene in code and reads the developer command line. Build names the layers
 * first, because later steps look them up, then makes the shell and input objects, the level and
 * marker holders, the player, the HUD and the canvases around it, and after those the controllers
 * and tools. The helpers create objects and wire their pointers, and the GameWorldController
 * receives the player, the holders and the conversation machine. ReadDeveloperArguments fills a
 * DeveloperValues, while Build copies from the shared Developer, so those values have to be in
 * place before Build runs.
 */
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
#include "player/GKCombat.h"
#include "player/IceCollision.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/FPSInputControllerC.h"
#include "shell/FirstPersonController.h"
#include "shell/CanvasSortOrderChanger.h"
#include "shell/GameInputActions.h"
#include "shell/GameobjectEventsProvider.h"
#include "shell/HudAspectRatioPreserver.h"
#include "shell/InputManager.h"
#include "shell/Joystick.h"
#include "shell/MouseLook.h"
#include "shell/NavigatorHolder.h"
#include "shell/RebindSaveLoad.h"
#include "shell/ScreenControlsLayout.h"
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
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <string>

namespace Hollowmark {

GameScene::DeveloperValues GameScene::Developer;

namespace {
// Puts a fresh set of defaults in place, so that switches from an earlier run do not carry over.
const bool registered = engine::Statics::Register([] { GameScene::Developer = GameScene::DeveloperValues{}; });

// "Water" is one of the engine's built-in layers.
void NameLayers() {
    // The position in this list decides the layer number: MapMesh gets 8, Lava 9 and so on to
    // Animation at 17. A name inserted in the middle renumbers all that follow, so anything that
    // holds a number instead of a name would then mean another layer.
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
    // glm::mat3 takes columns, and each column is where one axis of the level goes: x to -x, y to
    // +z, z to +y. A level point (2, 3, 1) lands at (-2, 1, 3). The determinant is +1, so this is
    // a pure rotation that a quaternion can hold; swapping y and z without negating x would be a
    // mirror image, which it cannot.
    return glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
}

// Makes a bare object on the UI layer; callers add the RectTransform and any graphic themselves. A
// panel made inactive can still be wired up, which the extra buttons and the HUD's side bars rely
// on.
engine::SceneObject& Panel(engine::Scene& scene, const char* name, engine::SceneObject& parent, bool active = true) {
    engine::SceneObject& panel = scene.CreateObject(name, &parent);
    panel.layer(5); // UI
    panel.SetActive(active);
    return panel;
}

// One on-screen control, holding its key while pressed when it stands for one.
engine::SceneObject& ScreenControl(engine::Scene& scene, const Game::ScreenControlPlace& place,
                                   engine::SceneObject& parent) {
    engine::SceneObject& control = Game::PlaceScreenControl(scene, place, parent).sceneObject();
    if (place.keyCode != 0) {
        control.AddComponent<Game::TouchScreenButton>()._keyCode = place.keyCode;
    }
    return control;
}

// The controls of touch play, over the HUD: the movement stick at the lower left, key buttons at the right, a
// group of extra buttons, and the buttons that show the extras and hide everything. The settings can hide them.
void BuildScreenControls(engine::Scene& scene, GKCharacter& player) {
    engine::SceneObject& root = scene.CreateObject("ScreenControls");
    root.layer(5);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution(Game::kScreenControlsReference);
    // Canvases are stacked by this number: the touch-look area at -1, or 5 when brought forward,
    // these controls at 10 and the virtual mouse at 30. Keep that order, so that the look area
    // does not cover the buttons and the pointer shows over them.
    canvas.sortingOrder(10);
    auto& manager = root.AddComponent<Game::ScreenControlsManager>();

    engine::SceneObject& panel = Panel(scene, "ScreenControlsRoot", root);
    panel.AddComponent<engine::ui::RectTransform>().Stretch();
    // The extras sit under AllButtons, which sits under the root panel, so hiding an outer holder
    // also hides what is inside it. The extras' own active flag is separate from the flags of the
    // holders above.
    engine::SceneObject& all = Panel(scene, "AllButtons", panel);
    all.AddComponent<engine::ui::RectTransform>().Stretch();
    engine::SceneObject& extra = Panel(scene, "ExtraButtons", all, false);
    extra.AddComponent<engine::ui::RectTransform>().Stretch();
    manager._rootPanel = &panel;
    manager._allBtnsHolder = &all;
    manager._extraButtonsHolder = &extra;

    using Group = Game::ScreenControlPlace::Group;
    for (const Game::ScreenControlPlace& place : Game::ScreenControlPlaces()) {
        engine::SceneObject& holder = place.group == Group::All ? all : place.group == Group::Extra ? extra : panel;
        engine::SceneObject& control = ScreenControl(scene, place, holder);
        const std::string_view name = place.name;
        // The special controls are recognised by name, so these constants must match names in
        // ScreenControlPlaces; without a match the manager's button pointer stays unset, or the
        // stick is never added.
        if (name == Game::kShowExtraButtonsName) {
            manager._showExtraBtnsButton = &control.AddComponent<engine::ui::Button>();
        } else if (name == Game::kHideAllControlsName) {
            manager._hideAllScreenControlsBtn = &control.AddComponent<engine::ui::Button>();
        } else if (name == Game::kMoveJoystickName) {
            auto& stick = control.AddComponent<engine::ui::OnScreenStick>();
            engine::SceneObject& knob = Panel(scene, "MoveJoystickKnob", control);
            auto& knobRect = knob.AddComponent<engine::ui::RectTransform>();
            knobRect.sizeDelta({48.0f, 48.0f});
            // The knob lies on top of the stick's own area; as a raycast target it would take the
            // press that the stick underneath needs.
            knob.AddComponent<engine::ui::Image>().raycastTarget = false;
            stick.knob = &knobRect;
            auto& joystick = control.AddComponent<Game::Joystick>();
            joystick._joystick = &stick;
            joystick._joystickKnob = &knobRect;
            // The walking component must already be on the player, which is one reason Build makes
            // the player first. Without it the stick and its knob are still set up, but no walking
            // handlers are added.
            if (auto* walk = player.sceneObject().GetComponent<Game::FirstPersonController>()) {
                // The handlers capture this Ref by value and test it at each call, so they do not
                // depend on the locals of this function and do nothing when the Ref is empty.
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
        }
    }
}

// The touch-look area: a screen-filling drag area on its own canvas behind the HUD, so that drags that no HUD
// element takes (and, in touch mouse look, those on the view) turn the view. A tap on it in touch mouse look acts
// on the view's centre. It takes the pointer only under touch input. Its canvas comes in front of the HUD in
// mouse look when the settings ask for a full-screen touch look.
void BuildTouchLook(engine::Scene& scene, Game::TouchCamera& look, GKHUD& hud) {
    engine::SceneObject& root = scene.CreateObject("TouchCameraCanvas");
    root.layer(5);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder(-1);
    auto& changer = root.AddComponent<Game::CanvasSortOrderChanger>();
    changer._canvas = &canvas;
    changer._targetSortOrderValue = 5; // above the HUD, below the on-screen controls
    engine::SceneObject& area = look.sceneObject();
    area.layer(5);
    area.transform().SetParent(&root.transform(), false);
    area.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& image = area.AddComponent<engine::ui::Image>();
    // Alpha 0 keeps the area invisible; the image is there to give the pointer something to hit.
    image.color({0.0f, 0.0f, 0.0f, 0.0f});
    look.area = &image;
    auto& events = area.AddComponent<engine::ui::EventTrigger>();
    engine::Ref<Game::TouchCamera> target = &look;
    events.onPointerDown.Add([target](engine::ui::PointerEventData& d) {
        if (target) {
            target->OnPointerDown(d.button, d.delta);
        }
    });
    events.onDrag.Add([target](engine::ui::PointerEventData& d) {
        if (target) {
            target->OnDrag(d.button, d.delta);
        }
    });
    events.onPointerUp.Add([target](engine::ui::PointerEventData& d) {
        if (target) {
            target->OnPointerUp(d.button);
        }
    });
    engine::Ref<WindowDetectGK> window = hud.window;
    events.onPointerClick.Add([window](engine::ui::PointerEventData&) {
        // Asks for the player at the time of the click, because mouse look can change after the
        // scene is built. Outside mouse look the tap does nothing here. In mouse look, a press and
        // a release in a row stand for one whole click on the window.
        const GKCharacter* player = GKCharacter::Instance;
        if (window && player && player->MouseLookEnabled) {
            window->OnPointerDown();
            window->OnPointerUp();
        }
    });
    // The window and the main menu share this one changer, so both act on the same canvas. Either
    // may be absent from the HUD and is then passed over.
    if (window) {
        window->_canvasSortOrderChanger = &changer;
    }
    if (hud.mainmenu) {
        hud.mainmenu->_touchCameraCanvasSortOrderCnanger = &changer;
    }
}

// The HUD at the games' own shape when the settings ask for it: black bars left and right of the 320 by 240 root.
void BuildHudShape(engine::Scene& scene, GKHUD& hud) {
    auto& preserver = hud.sceneObject().AddComponent<Game::HudAspectRatioPreserver>();
    engine::SceneObject* root = scene.Find("HudRoot");
    // The root is found by name, so the HUD must already be built; if nothing has that name the
    // preserver gets null.
    preserver._hudRoot = root ? root->GetComponent<engine::ui::RectTransform>() : nullptr;
    const float half = static_cast<float>(preserver._originalHudWidth) / 2.0f;
    for (const bool left : {true, false}) {
        engine::SceneObject& bar = Panel(scene, left ? "HudBarLeft" : "HudBarRight", hud.sceneObject(), false);
        auto& rect = bar.AddComponent<engine::ui::RectTransform>();
        // Each bar is anchored to one half of its parent and made narrower by half the HUD's
        // width. With an original width of 320 in a parent 480 wide, a bar is 240 - 160 = 80 wide,
        // and 80 + 320 + 80 fills the 480. The pivot on the outer edge makes the narrowing come
        // off the inner side.
        rect.SetAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 1.0f});
        rect.pivot({left ? 0.0f : 1.0f, 0.5f});
        rect.sizeDelta({-half, 0.0f});
        rect.anchoredPosition({0.0f, 0.0f});
        auto& image = bar.AddComponent<engine::ui::Image>();
        image.color({0.0f, 0.0f, 0.0f, 1.0f});
        image.raycastTarget = false;
        preserver._blackSprites.push_back(&bar);
    }
}

GKCharacter& BuildPlayer(engine::Scene& scene, engine::SceneObject& inventoryMarker) {
    // The body's origin is the middle of its capsule, 0.5 above the floor it stands on; rays of the view pass
    // through it.
    engine::SceneObject& body = scene.CreateObject("Gronk");
    body.layer(engine::Layers::NameToLayer("Ignore Raycast"));
    auto& capsule = body.AddComponent<engine::CharacterController>();
    // Height 1.0 puts the capsule's ends 0.5 above and below the origin, which is why Feet sits at
    // -0.5, level with the floor. A change of height has to be carried into the offsets of the
    // feet, the camera and the target point.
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
    // A blow reaches from the eye as far as a creature's blow reaches the player.
    player.PlayerCombat = &body.AddComponent<GKCombat>();
    player.PlayerCombat->weaponRange = 1.5f;
    // Turning is split: the body turns left and right by MouseX, and the camera further down tilts
    // by MouseY. As a child of the body the camera takes on its turn, while the tilt does not lean
    // the capsule.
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
    // The top end of the capsule, 1.0 above the floor; the camera at 0.91 is higher, 1.41 above
    // it.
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
    // The instruments get a source of their own on a child object, so a note does not have to
    // replace the clip on the controller's source.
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
    // Gamepad rebinds are heard from the start; the rebind screen's overlay passes its changes on to this.
    inputManager._keyRebindListener = &scene.CreateObject("KeyRebindListener").AddComponent<Game::GameobjectEventsProvider>();
    engine::SceneObject& virtualMouseCanvas = scene.CreateObject("VirtualMouseCanvas");
    virtualMouseCanvas.layer(5);
    virtualMouseCanvas.AddComponent<engine::ui::Canvas>().sortingOrder(30);
    engine::SceneObject& virtualMouse = scene.CreateObject("VirtualMouse", &virtualMouseCanvas);
    virtualMouse.layer(5);
    auto& virtualMouseInput = virtualMouse.AddComponent<engine::VirtualMouseInput>();
    virtualMouse.SetActive(false); // shown only for gamepad input
    inputManager._virtualMouse = &virtualMouse;
    auto& virtualMouseUi = scene.CreateObject("VirtualMouseUI").AddComponent<Game::VirtualMouseUI>();
    virtualMouseUi.virtualMouseInput = &virtualMouseInput;
    virtualMouseUi.canvasRectTransform = &virtualMouseCanvas;
    // Made without a canvas here; BuildTouchLook moves it under one after the HUD exists, because
    // its click handler needs the HUD's window.
    inputManager._touchCamera = &scene.CreateObject("TouchCamera").AddComponent<Game::TouchCamera>();
    inputObject.AddComponent<Game::RebindSaveLoad>();

    // Both models take the same rotation, so that scenery built in the level's frame stays lined
    // up with the level.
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
    // The Halcy model and terrain start switched off and stay so until something switches them on
    // through the world controller's pointers.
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

    // The order matters: the touch controls look for the player's walking component, and the touch
    // look and the side bars need the finished HUD.
    GKCharacter& player = BuildPlayer(scene, inventoryMarker);
    GKHUD& hud = HudScene::Build(scene);
    BuildScreenControls(scene, player);
    BuildTouchLook(scene, *inputManager._touchCamera, hud);
    BuildHudShape(scene, hud);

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
    // Developer is copied here and for the tools below; a change made to it after Build does not
    // reach these copies.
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

// Reads the arguments in order, a later one overwriting what an earlier one set; an empty list
// succeeds and changes nothing. On false, error describes the first argument refused, and values
// may already hold changes from those before it.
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
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        // The bare flag was dealt with above; what passes here has an equals sign after it, and
        // --generate-levels7 is reported as unknown.
        if (argument.rfind(std::string(kGenerate) + "=", 0) != 0) {
            error = "unknown argument " + argument;
            return false;
        }
        // SEED or SEED,X,Y.
        int numbers[3] = {0, 0, 0};
        int count = 0;
        // The + 1 steps over the equals sign, so p starts at the first digit of the seed.
        const char* p = argument.data() + kGenerate.size() + 1;
        const char* end = argument.data() + argument.size();
        while (count < 3) {
            // from_chars needs no terminator and tells where it stopped. A number too large for
            // int ends the loop with p still in front of it, so the test of p against end below
            // refuses the argument. A leading minus is read, so a negative seed is valid.
            const auto [next, ec] = std::from_chars(p, end, numbers[count]);
            if (ec != std::errc{} || next == p) {
                break;
            }
            ++count;
            p = next;
            // Only a comma leads on to another number. At any other character p stays where it is,
            // and 7x is refused because p is not at the end.
            if (p == end || *p != ',') {
                break;
            }
            ++p;
        }
        // For 7, count is 1 and the seed stands alone. 7,10,20 gives count 3 with both coordinates
        // in range. 7,10 stops at count 2 and 7,0,20 has X below 1, so both are refused, as is an
        // empty value with count 0.
        const bool startOk = count == 3 && numbers[1] >= 1 && numbers[1] <= 62 && numbers[2] >= 1 && numbers[2] <= 62;
        if (p != end || (count != 1 && !startOk)) {
            error = "expected --generate-levels=SEED or --generate-levels=SEED,X,Y with X and Y from 1 to 62, not " +
                    argument;
            return false;
        }
        values.EnableKelldeepGenerator = true;
        values.Seed = numbers[0];
        // A seed alone leaves startX and startY as they were, whether defaults or values from an
        // earlier argument.
        if (count == 3) {
            values.startX = numbers[1];
            values.startY = numbers[2];
        }
    }
    return true;
}

} // namespace Hollowmark
