/*
 * Starts a game and keeps the scene in step with the settings. Awake publishes the controller,
 * Start subscribes to the shell's view events and copies the settings, and the first Update calls
 * Begin for GK1. Begin checks the game folder, sets the game id, creates the data readers, and
 * ends in a Halcy map, the title menu or the start level. The steps share the settings model's
 * BasePath, the static game id and the AtMainMenu flag, so the folder check and the id must come
 * before any reader. After that, Update tracks the player while a level is loaded and LateUpdate
 * runs the deferred re-render.
 */
#include "world/GameWorldController.h"

#include "conversation/ConversationVM.h"
#include "core/BytLoader.h"
#include "core/CommonObjectDatLoader.h"
#include "core/CritLoader.h"
#include "core/CutsLoader.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "core/ObjectDatLoader.h"
#include "core/ObjectPropLoader.h"
#include "core/Palette.h"
#include "core/PaletteLoader.h"
#include "core/StringController.h"
#include "core/TerrainDatLoader.h"
#include "core/TextureLoader.h"
#include "core/WeaponsLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC_Audio.h"
#include "cutscenes/MusicController.h"
#include "geometry/TileMapRenderer.h"
#include "hud/AutoMap.h"
#include "hud/DataErrorPanel.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/KeyBindings.h"
#include "hud/MainMenuHud.h"
#include "hud/WeaponAnimation.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/LightSource.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "objects/object_base.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "shell/MouseLook.h"
#include "shell/NavigatorHolder.h"
#include "traps/event_processor.h"
#include "world/LevArk.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace Hollowmark {

// Null before Awake and after OnDestroy, so static helpers such as LevelObjectList and
// DynamicObjectMarker test it before use.
GameWorldController* GameWorldController::instance = nullptr;
engine::Stopwatch GameWorldController::Stopwatch;
bool GameWorldController::LoadingGame = false;
bool GameWorldController::NavMeshReady = false;
bool GameWorldController::LoadingObjects = false;
bool GameWorldController::WorldReRenderPending = false;
bool GameWorldController::ObjectReRenderPending = false;
bool GameWorldController::FullReRender = false;
std::optional<std::string> GameWorldController::LevelSignature;

namespace {
// The constant exists only so that Register runs during static initialisation. The callback gives
// each static above its starting value again; a static added to the class needs a line here too,
// or its old value outlives the reset.
const bool registered = engine::Statics::Register([] {
    GameWorldController::instance = nullptr;
    GameWorldController::Stopwatch = engine::Stopwatch();
    GameWorldController::LoadingGame = false;
    GameWorldController::NavMeshReady = false;
    GameWorldController::LoadingObjects = false;
    GameWorldController::WorldReRenderPending = false;
    GameWorldController::ObjectReRenderPending = false;
    GameWorldController::FullReRender = false;
    GameWorldController::LevelSignature.reset();
});

void PlacePlayer(GKCharacter* player, const glm::vec3& position) {
    if (player) {
        player->transform().position(position);
    }
}

// Accepts an empty reference, so Begin can switch the player's motor and controller without
// testing each one first.
template <typename T> void EnableComponent(const engine::Ref<T>& component, bool on) {
    if (component) {
        component->enabled(on);
    }
}

// Used for Voltan and Halcy, which are shown without the HUD. Without a HUD there is no window to
// reach either, so nothing happens.
void HideHudAndGoFullScreen() {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    hud->sceneObject().SetActive(false);
    if (hud->window) {
        hud->window->SetFullScreen();
    }
}
} // namespace

GameWorldController::GameWorldController() : Tilemaps(9), objectList(9), AutoMaps(9) {}
// Defined here rather than in the header because the unique_ptr members need complete types to
// delete, and the header only forward-declares them.
GameWorldController::~GameWorldController() = default;

// The range is tested on the signed number, before the cast. The "no level" value -1 therefore
// gives null instead of turning into a huge index. A level in range that was not visited yet also
// gives null, so callers must test the result.
ObjectLoader* GameWorldController::LevelObjectList(int levelNo) {
    if (!instance || levelNo < 0 || levelNo >= static_cast<int>(instance->objectList.size())) {
        return nullptr;
    }
    return instance->objectList[static_cast<size_t>(levelNo)].get();
}

engine::SceneObject* GameWorldController::DynamicObjectMarker() {
    return instance ? instance->_ObjectMarker.get() : nullptr;
}

void GameWorldController::Awake() {
    instance = this;
}

// The scene hands over its references after adding the component, so the rest of the creation steps run here,
// still before any component's first update.
void GameWorldController::Start() {
    // The lambdas capture this, so both tokens are kept for OnDestroy to remove the handlers with.
    pushedToken_ = Game::NavigatorHolder::OnRootViewPushed.Add([this] { OnRootViewPushed(); });
    closedToken_ = Game::NavigatorHolder::OnRootViewClosed.Add([this] { OnRootViewClosed(); });
    SetupGameParameters();
    Stopwatch.Start();
    // The separator must be set before the two archive paths below are put together with it.
    GKClass::sep = '/';
    Lev_Ark_File_Selected = std::string("DATA") + GKClass::sep + "LEV.ARK";
    SCD_Ark_File_Selected = std::string("DATA") + GKClass::sep + "SCD.ARK";
}

void GameWorldController::Update() {
    // The flag is set before Begin is called, so a start that fails the folder check is not tried
    // again on the next frame. AtMainMenu is also set first because Begin reads it to choose
    // between the title menu and the start level.
    if (!playStarted_) {
        playStarted_ = true;
        AtMainMenu = true;
        Begin(GAME_GK1);
    }
    // LevelNo is -1 while no level is loaded, as on the title menu, and there is then no tile to
    // track.
    if (LevelNo >= 0) {
        PositionDetect();
    }
}

void GameWorldController::LateUpdate() {
    ReRender();
}

// A destroyed controller must not be called by the shell's events.
void GameWorldController::OnDestroy() {
    Game::NavigatorHolder::OnRootViewPushed.Remove(pushedToken_);
    Game::NavigatorHolder::OnRootViewClosed.Remove(closedToken_);
    // Another controller may have published itself since this one's Awake; its pointer must
    // survive this one's destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

// Outside the title menu and conversations, puts the interaction mode on options and asks the mode
// control to refresh. OnRootViewClosed calls it as well, so closing a view leaves the mode on
// options too.
void GameWorldController::OnRootViewPushed() {
    if (!AtMainMenu && !ConversationVM::InConversation) {
        Hollowmark::Character::InteractionMode = Hollowmark::Character::InteractionModeOptions;
        InteractionModeControl::UpdateNow = true;
    }
}

void GameWorldController::OnRootViewClosed() {
    // The settings may have changed while the view was open. They are copied first, so
    // LightSource::BaseBrightness already holds the new light level when the inventory updates its
    // light sources.
    SetupGameParameters();
    if (Character && Character->playerInventory) {
        Character->playerInventory->UpdateLightSources();
    }
    OnRootViewPushed();
}

// Runs at Start and again at each root view close, so it must stay repeatable: it only overwrites
// values and adds nothing up. Each scene reference is tested because the scene may not have given
// it, while the static settings are written regardless.
void GameWorldController::SetupGameParameters() {
    const GameModel& model = GameModel::CurrentModel();
    if (MouseX) {
        MouseX->touchSensitivityX = model.TouchXSensitivity;
    }
    if (MouseY) {
        MouseY->touchSensitivityY = model.TouchYSensitivity;
    }
    if (MouseX) {
        MouseX->gyroscopeSensitivityX = model.GyroXSensitivity;
    }
    if (MouseY) {
        MouseY->gyroscopeSensitivityY = model.GyroYSensitivity;
    }
    if (MouseX) {
        MouseX->gamepadSensitivityX = model.GamepadXSensitivity;
    }
    if (MouseY) {
        MouseY->gamepadSensitivityY = model.GamepadYSensitivity;
    }
    if (MouseX) {
        MouseX->sensitivityX = model.MouseXSensitivity;
    }
    if (MouseY) {
        MouseY->sensitivityY = model.MouseYSensitivity;
    }
    if (VirtualMouse) {
        VirtualMouse->cursorSpeed = model.GamepadMouseEmulationSensitivity;
    }
    LightSource::BaseBrightness = model.DefaultLightLevel;
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->fieldOfView = model.FOV;
    }
    Magic::InfiniteMana = model.InfiniteMana;
    if (Character) {
        Character->MoveSpeed = model.PlayerSpeed;
        Character->SwimSpeed = model.PlayerSwimSpeed;
        Character->isFlying = model.InfiniteFlyMode;
        Character->NoClipEnabled(model.NoClipEnable);
    }
    Hollowmark::Character::Invincible = model.GodMode;
    WindowDetect::ContextUIEnabled = model.ContextUIEnabled;
    MusicController::GK1Path = model.GK1SoundBank;
    NPC_Audio::CanSpeak = model.SpeakableNpc;
    Hollowmark::Character::AutoKeyUse = model.AutoKeyUse;
    Hollowmark::Character::AutoEat = model.AutoEat;
    if (_fpsCounter) {
        _fpsCounter->SetActive(model.ShowFps);
    }
    engine::Time::targetFrameRate = model.MaxFps;
}

void GameWorldController::MakePaletteCycleFrames() {
    const std::string path = std::string("DATA") + GKClass::sep + "PALS.DAT";
    palLoader = std::make_unique<PaletteLoader>(path, -1);
    // A copy of palette 0 is rotated into the frames; without the file every frame is none.
    std::optional<Palette> scratch;
    if (palLoader->DataLoaded && !palLoader->Palettes.empty()) {
        scratch = palLoader->Palettes[0];
    }
    // Points into scratch, so the rotation below leaves the loader's own palette 0, which other
    // readers draw with, as it was read.
    Palette* pal = scratch ? &*scratch : nullptr;
    if (!pal) {
        paletteArray.fill(Palette::toImage(pal)); // none, and the missing palette said once, not once per frame
        return;
    }
    for (int i = 0; i < PaletteCycleFrames; ++i) {
        // Rotates the same copy in place, so the steps add up: frame 0 is palette 0 after one
        // step, frame 1 after two, and frame 27 after 28. The rotation depends on _RES, which
        // Begin must have set before.
        Palette::cycleGame(pal, _RES);
        paletteArray[static_cast<size_t>(i)] = Palette::toImage(pal);
    }
}

// Paths are relative to BasePath and minBytes is the lower limit CheckGameFolder applies. An id
// not listed, Halcy among them, gets an empty list, so only the folder itself is checked for it.
std::vector<GameWorldController::RequiredFile> GameWorldController::RequiredFiles(const std::string& res) {
    // A palette, a code tree with its block directory, an archive directory, a level block, a resource directory.
    const RequiredFile pals{"DATA/PALS.DAT", 768};
    const RequiredFile strings{"DATA/STRINGS.PAK", 8};
    if (res == GAME_GKDEMO) {
        return {pals, strings, {"DATA/LEVEL13.ST", LevArk::LEVEL_BYTES_READ}, {"DATA/LEVEL13.TXM", 1}};
    }
    if (res == GAME_GK1) {
        return {pals, strings, {"DATA/LEV.ARK", LevArk::GK1_FIRST_BLOCK}};
    }
    if (res == GAME_GK2) {
        return {pals, strings, {"DATA/LEV.ARK", 6}, {"DATA/SCD.ARK", 6}};
    }
    if (res == GAME_VOLTAN) {
        return {{"res/DATA/GAMEPAL.RES", 128}, {"RES/DATA/ARCHIVE.DAT", 128}};
    }
    return {};
}

std::string GameWorldController::CheckGameFolder(const std::string& res) {
    // A reference into the settings model, so the separator added below stays in BasePath for all
    // later readers.
    std::string& base = GameModel::CurrentModel().BasePath;
    const std::string choose = ": choose the folder that holds the files of " + res + " on the start screen.";
    if (base.empty()) {
        return "No game folder is chosen" + choose;
    }
    if (!engine::files::Exists(base)) {
        return "The game folder " + base + " does not exist" + choose;
    }
    if (!engine::files::IsDirectory(base)) {
        return "The game folder " + base + " is a file, not a folder" + choose;
    }
    // The earlier test for an empty path makes back() valid here. A path "games/one" becomes
    // "games/one/", so that "DATA/PALS.DAT" can be appended directly; a path that already ends in
    // either slash is left alone.
    if (base.back() != '/' && base.back() != '\\') {
        base += '/';
    }
    // All files are checked before anything is reported, so one message names every problem of its
    // kind. Missing files take precedence: if there are any, the damaged ones are not mentioned.
    // Damaged entries are joined with semicolons because their texts can contain commas.
    std::string missing, damaged;
    for (const RequiredFile& file : RequiredFiles(res)) {
        const std::string path = base + file.path;
        // The error_code overloads report a file system failure through ec instead of throwing.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            missing += (missing.empty() ? "" : ", ") + file.path;
            continue;
        }
        // Stays empty for a usable file. The tests run from general to specific and the first that
        // applies gives the text: for GK1, a PALS.DAT of 0 bytes "is empty", while one of 500
        // bytes "is too short (500 bytes, its header alone takes 768)".
        std::string what;
        if (!engine::files::IsFile(path)) {
            what = "is not a file";
        } else if (const auto size = std::filesystem::file_size(path, ec); ec) {
            what = "cannot be read (" + ec.message() + ")";
        } else if (size == 0) {
            what = "is empty";
        } else if (static_cast<int64_t>(size) < file.minBytes) {
            what = fmt::format("is too short ({} bytes, its header alone takes {})", size, file.minBytes);
        } else if (::access(path.c_str(), R_OK) != 0) {
            what = std::string("cannot be read (") + std::strerror(errno) + ")";
        }
        if (!what.empty()) {
            damaged += (damaged.empty() ? "" : "; ") + file.path + " " + what;
        }
    }
    if (!missing.empty()) {
        return "The game folder " + base + " lacks files that " + res + " needs: " + missing +
               ". Choose the folder that holds the game's files on the start screen.";
    }
    if (!damaged.empty()) {
        return "The game folder " + base + " holds damaged files that " + res + " needs: " + damaged +
               ". Choose the folder that holds the game's files on the start screen.";
    }
    return "";
}

// Three paths return before the final SwitchLevel(startLevel): a failed folder check, Halcy, and
// the title menu. Called from Update for GK1, AtMainMenu is true, so the readers, HUD, player and
// strings are set up and the title menu ends the call. For GKDEMO the flag is cleared on the way,
// and the call goes on to the start level.
void GameWorldController::Begin(const std::string& res) {
    GKHUD* hud = GKHUD::instance;
    GKCharacter* player = Character.get();

    // A folder that cannot hold the game ends here, with one message, before anything is read or shown.
    if (const std::string problem = CheckGameFolder(res); !problem.empty()) {
        if (hud) {
            hud->SetErrorText(problem);
        }
        DataErrorPanel::Strand(problem);
        engine::LogError(problem);
        return;
    }

    // 1. The game-select panel goes.
    if (hud) {
        GKHUD::EnableDisableControl(hud->gameSelectUi, false);
    }
    // 2. The game id; nothing else sets it.
    GKEBase::_RES = res;
    // The id is stored in two classes, and both must hold it before the readers below are created;
    // MakePaletteCycleFrames already passes _RES on.
    GKClass::_RES = res;
    // 3.
    if (keybinds) {
        keybinds->ApplyBindings();
    }
    // 4. Layer bits for line-of-sight tests.
    const int levelLayer = LevelModel ? LevelModel->layer() : 0;
    // Turns a layer number into a mask with that one bit set: layer 9 gives 512. Masking with 31
    // keeps the shift count within 0 to 31, since shifting a 32-bit value by more, or by a
    // negative count, is undefined. Without a level model, layer 0 gives mask 1.
    MapMeshLayerMask = static_cast<int>(1u << (levelLayer & 31));
    DoorLayerMask = static_cast<int>(1u << (engine::Layers::NameToLayer("Doors") & 31));

    // 5. The readers, by game id.
    auto lookForTerrainViews = [player] {
        // Called for Halcy and Voltan only; the other games keep the look components and speed
        // multiplier they had.
        if (player) {
            if (player->XAxis) {
                player->XAxis->enabled(true);
            }
            if (player->YAxis) {
                player->YAxis->enabled(true);
            }
            player->MouseLookEnabled = true;
            player->speedMultiplier = 20.0f;
        }
    };
    if (res == GAME_HALCY) {
        lookForTerrainViews();
    } else if (res == GAME_VOLTAN) {
        palLoader = std::make_unique<PaletteLoader>(std::string("res") + sep() + "DATA" + sep() + "GAMEPAL.RES", 700);
        // The level materials take their colours from the palette image, which only palette cycling sets otherwise:
        // Voltan's one palette is that image.
        if (!palLoader->Palettes.empty()) {
            engine::ShaderGlobals::SetTexture(engine::Shader::kPaletteImage, Palette::toImage(&palLoader->Palettes[0]));
        }
        texLoader = std::make_unique<TextureLoader>();
        objectMaster = std::make_unique<ObjectMasters>();
        ObjectArt = std::make_unique<GRLoader>(std::string("res") + sep() + "DATA" + sep() + "OBJART.RES", 1350);
        VoltanObjProp = std::make_unique<ObjectPropLoader>();
        lookForTerrainViews();
    } else {
        // Any id other than Halcy and Voltan comes here, not just the three GK games.
        if (MusicController* music = MusicController::instance) {
            StartRoutine(music->Begin());
        }
        objectMaster = std::make_unique<ObjectMasters>();
        objDat = std::make_unique<ObjectDatLoader>();
        commonObject = std::make_unique<CommonObjectDatLoader>();
        // Creates palLoader as well as the cycle frames, so it has to stay ahead of the image
        // readers below, which draw with those palettes.
        MakePaletteCycleFrames();
        bytloader = std::make_unique<BytLoader>();
        texLoader = std::make_unique<TextureLoader>();
        ObjectArt = std::make_unique<GRLoader>(GRLoader::OBJECTS_GR);
        ObjectArt->xfer = true;
        SpellIcons = std::make_unique<GRLoader>(GRLoader::SPELLS_GR);
        DoorArt = std::make_unique<GRLoader>(GRLoader::DOORS_GR);
        TmObjArt = std::make_unique<GRLoader>(GRLoader::TMOBJ_GR);
        TmFlatArt = std::make_unique<GRLoader>(GRLoader::TMFLAT_GR);
        TmAnimo = std::make_unique<GRLoader>(GRLoader::ANIMO_GR);
        TmAnimo->xfer = true;
        armor_f = std::make_unique<GRLoader>(GRLoader::ARMOR_F_GR);
        armor_m = std::make_unique<GRLoader>(GRLoader::ARMOR_M_GR);
        grCursors = std::make_unique<GRLoader>(GRLoader::CURSORS_GR);
        grFlasks = std::make_unique<GRLoader>(GRLoader::FLASKS_GR);
        grOptbtns = std::make_unique<GRLoader>(GRLoader::OPTBTNS_GR);
        grCompass = std::make_unique<GRLoader>(GRLoader::COMPASS_GR);
        terrainData = std::make_unique<TerrainDatLoader>();
        // Looks up the running controller at each call instead of capturing this, so the function
        // can outlive this controller. It answers 0 when there is no controller or no terrain
        // table.
        LevelServices::TerrainAt = [](int index) {
            const GameWorldController* world = instance;
            return world && world->terrainData ? world->terrainData->At(index) : 0;
        };
        weaps = std::make_unique<WeaponAnimation>();
    }

    // 6. Start position.
    if (res != GAME_VOLTAN && res != GAME_HALCY) {
        // GKDEMO gets its position whatever the start level is, GK1 and GK2 only for level 0. With
        // GK1 and startLevel 3, StartPos keeps the value it had, by default {38, 4, 2.7}.
        if (res == GAME_GK2) {
            if (startLevel == 0) {
                StartPos = {23.43f, 3.95f, 58.29f};
            }
        } else if (res == GAME_GKDEMO || startLevel == 0) {
            StartPos = {39.06f, 3.96f, 3.0f};
        }
    }

    // 7. Halcy terrain maps.
    if (res == GAME_HALCY) {
        // Halcy shows a terrain map instead of a numbered level, so this branch ends the call
        // itself: the quest variables, strings, palette cycling and SwitchLevel below are not
        // reached.
        AtMainMenu = false;
        TileMapRenderer::EnableCollision = false;
        bGenNavMeshes = false;
        HideHudAndGoFullScreen();
        if (player) {
            EnableComponent(player->playerMotor, true);
            if (player->playerCam) {
                player->playerCam->backgroundColor = engine::Color::White();
            }
        }
        PlacePlayer(player, {128.0f, 256.0f, 128.0f});
        SwitchHalcyMap("");
        return;
    }

    if (res == GAME_VOLTAN) {
        // 8.
        TileMapRenderer::EnableCollision = false;
        bGenNavMeshes = false;
        AtMainMenu = false;
        // The motor is switched on for a flying player here, and Voltan then goes straight to
        // SwitchLevel(startLevel) at the end, without a title menu.
        if (player) {
            player->isFlying = true;
            EnableComponent(player->playerMotor, true);
        }
        HideHudAndGoFullScreen();
    } else {
        // 9. The HUD, the player and the inventory begin.
        const bool gkGame = res == GAME_GKDEMO || res == GAME_GK1 || res == GAME_GK2;
        if (res == GAME_GKDEMO) {
            // The demo has no title menu: clearing the flag makes step 12 show the inventory
            // panel, after which the start level is loaded.
            AtMainMenu = false;
            PlacePlayer(player, StartPos);
        }
        if (gkGame) {
            if (hud) {
                hud->Begin();
            }
            if (player) {
                player->Begin();
                if (player->playerInventory) {
                    player->playerInventory->Begin();
                }
            }
        }
        // Sized by the game id, so GK2's 250 entries do not hang on whether the quest state started first.
        if (Quest* quest = Quest::instance) {
            quest->SizeQuestVariables(res);
        }

        // 10.
        if (StringController* strings = StringController::instance) {
            // The path can be joined without a separator after BasePath because CheckGameFolder
            // has made sure that it ends in one.
            strings->LoadStringsPak(GameModel::CurrentModel().BasePath + "DATA" + GKClass::sep + "STRINGS.PAK");
        }

        // 11. Palette cycling.
        if (EnableTextureAnimation) {
            if (hud) {
                GKHUD::EnableDisableControl(hud->CutsceneFullPanel, false);
            }
            // Each call shows one of the 28 frames, so at 0.2 per step a full round takes 5.6.
            InvokeRepeating([this] { UpdateAnimation(); }, 0.2f, 0.2f);
        }

        // 12. The title menu, or the HUD's inventory panel.
        if (AtMainMenu) {
            // No level is loaded behind the title menu. The player's controller and motor are
            // switched off and the player is put at the origin, and the return below leaves
            // startLevel unused by this call.
            SwitchLevel(-1);
            if (hud) {
                GKHUD::EnableDisableControl(hud->CutsceneFullPanel, true);
                GKHUD::EnableDisableControl(hud->mainmenu.get(), true);
            }
            if (player) {
                EnableComponent(player->playerController, false);
                EnableComponent(player->playerMotor, false);
            }
            PlacePlayer(player, glm::vec3(0.0f));
            if (MusicController::instance) {
                MusicController::instance->InIntro = true;
            }
            return;
        }
        if (hud) {
            GKHUD::EnableDisableControl(hud->CutsceneFullPanel, false);
            GKHUD::EnableDisableControl(hud->mainmenu.get(), false);
            hud->RefreshPanels(0);
        }
    }

    // 13.
    SwitchLevel(startLevel);
}

// Needs paletteIndex within 0 to 27 on entry and keeps it there: 26 goes on to 27, and 27 goes
// back to 0. The frame is published before the index moves, so a fresh controller begins with
// frame 0.
void GameWorldController::UpdateAnimation() {
    engine::ShaderGlobals::SetTexture("_ColorPaletteIn", paletteArray[static_cast<size_t>(paletteIndex)]);
    if (paletteIndex < PaletteCycleFrames - 1) {
        ++paletteIndex;
    } else {
        paletteIndex = 0;
    }
}

// Only changes the setting; Begin does not call it, so it has to run before Begin to take effect
// there. The path is stored as given, since CheckGameFolder adds the trailing separator. An
// unknown id stores "", which CheckGameFolder then reports as no folder chosen.
void GameWorldController::LoadPath(const std::string& res) {
    std::string& basePath = GameModel::CurrentModel().BasePath;
    if (res == GAME_GKDEMO) {
        basePath = path_gk0;
    } else if (res == GAME_GK1) {
        basePath = path_gk1;
    } else if (res == GAME_GK2) {
        basePath = path_gk2;
    } else if (res == GAME_VOLTAN) {
        basePath = path_voltan;
    } else if (res == GAME_HALCY) {
        basePath = path_halcy;
    } else {
        basePath = "";
    }
}

} // namespace Hollowmark
