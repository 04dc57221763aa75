#pragma once

#include "conversation/BGlobals.h"
#include "core/DataLoader.h"
#include "core/GKEBase.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Stopwatch.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Material;
struct NavGeometry;
class NavMeshSurface;
class Texture2D;
class VirtualMouseInput;
} // namespace engine

namespace pugi {
class xml_node;
}

namespace Hollowmark {

class AutoMap;
class BytLoader;
class CommonObjectDatLoader;
class ObjectDatLoader;
class ObjectPropLoader;
class TerrainDatLoader;
class CritLoader;
class CutsLoader;
class ConversationVM;
class GKCharacter;
class GRLoader;
class KeyBindings;
class ObjectInteraction;
class ObjectLoader;
class ObjectMasters;
class PaletteLoader;
class TextureLoader;
class WeaponsLoader;
class TileMap;
class WeaponAnimation;
class event_processor;
class WhatTheHellIsSCD_ARK;
namespace Game {
class MouseLook;
}

// The single scene component that owns a game in play: it publishes itself, follows the shell's view events,
// applies the settings to the scene, and begins play for a game id by creating every data reader in a fixed
// order. Level switching, tracking, navigation and the level store are operations of the same class.
class GameWorldController : public GKEBase {
public:
    static constexpr int PaletteCycleFrames = 28;

    static GameWorldController* instance;
    static engine::Stopwatch Stopwatch; // the HUD's slots time how long a press lasts with it
    static inline const std::array<std::string, 9> GK1_LevelNames{"Outcast", "Dwarf",   "Swamp", "Knight", "Tombs",
                                                                  "Seers",   "Tyrvald", "Abyss", "Void"};
    static bool LoadingGame;
    static bool NavMeshReady;
    static bool LoadingObjects;
    static bool WorldReRenderPending;
    static bool ObjectReRenderPending;
    static bool FullReRender;
    static std::optional<std::string> LevelSignature; // none until a level's surfaces are built

    int16_t LevelNo = -1; // -1: no level loaded
    int16_t startLevel = 0;
    glm::vec3 StartPos{38.0f, 4.0f, 2.7f};
    int startX = -1;
    int startY = -1;
    int StartHeight = -1;
    bool AtMainMenu = false;
    int difficulty = 1;
    bool DoCleanUp = true;
    bool EnableKelldeepGenerator = false;
    bool EnableTimerTriggers = true;
    float TimerRate = 1.0f;
    bool EnableTextureAnimation = false;
    bool CreateReports = false;
    bool ShowOnlyInUse = false;
    bool bGenNavMeshes = true;
    std::array<bool, 4> NavMeshesReady{}; // 0 land, 1 water, 2 lava, 3 air
    // Palette-cycle frames: palette 0 as 256 by 1 images, pixel 0 transparent (null: no palette).
    std::array<std::shared_ptr<engine::Texture2D>, PaletteCycleFrames> paletteArray{};
    int paletteIndex = 0;
    std::unique_ptr<ObjectMasters> objectMaster;
    std::unique_ptr<WeaponAnimation> weaps;
    std::string Lev_Ark_File_Selected = "";
    std::string SCD_Ark_File_Selected = "";
    engine::Ref<engine::SceneObject> ceiling;
    int MapMeshLayerMask = 0;
    int DoorLayerMask = 0;
    std::string path_gk0, path_gk1, path_gk2, path_voltan, path_halcy;
    // The game palettes: the store every image reader draws with.
    std::unique_ptr<PaletteLoader> palLoader;
    std::unique_ptr<TextureLoader> texLoader;
    // The twelve image sets kept for the whole of play.
    std::unique_ptr<GRLoader> ObjectArt, SpellIcons, DoorArt, TmObjArt, TmFlatArt, TmAnimo, armor_f, armor_m, grCursors,
        grFlasks, grOptbtns, grCompass;
    // The full-screen pictures.
    std::unique_ptr<BytLoader> bytloader;
    // The cutscene the cutscene player started last; the player holds it too while it plays.
    std::shared_ptr<CutsLoader> cutsLoader;
    // Creature animation sets by creature kind (item id - 64), loaded by the first creature of a kind and emptied
    // by the first level switch of a game.
    std::array<std::unique_ptr<CritLoader>, 64> critsLoader;
    // The first-person weapon frames, made when the player begins.
    std::unique_ptr<WeaponsLoader> weapongr;
    // The rule tables: objDat, commonObject and terrainData for the GK games, VoltanObjProp for Voltan (null
    // for a game that has none). The level materials are LevelMaterials' tables; Tilemaps, objectList, AutoMaps
    // and events are with level switching below.
    std::unique_ptr<ObjectDatLoader> objDat;
    std::unique_ptr<CommonObjectDatLoader> commonObject;
    std::unique_ptr<ObjectPropLoader> VoltanObjProp;
    std::unique_ptr<TerrainDatLoader> terrainData;
    // The carried objects' records of the player file read last; their objects point into it.
    std::unique_ptr<ObjectLoader> inventoryLoader;

    // ---- Conversation globals (conversation/BGlobals.cpp).
    using bablGlobal = Hollowmark::bablGlobal;
    std::vector<bablGlobal> bGlobals;
    // Slot 0: zeroed globals of the template's sizes (a new game); otherwise the save folder's "BGLOBALS.DAT",
    // as many entries as the template has. False when a file is missing or malformed: bGlobals then stays.
    bool InitBGlobals(int SlotNo);
    // "SAVE<SlotNo>/BGLOBALS.DAT", through a temporary file. False when it cannot be written.
    bool WriteBGlobals(int SlotNo);

    // References the scene gives.
    engine::Ref<GKCharacter> Character;
    engine::Ref<Game::MouseLook> MouseX;
    engine::Ref<Game::MouseLook> MouseY;
    engine::Ref<engine::VirtualMouseInput> VirtualMouse;
    engine::Ref<engine::SceneObject> LevelModel;
    engine::Ref<engine::SceneObject> SceneryModel;
    engine::Ref<engine::SceneObject> _ObjectMarker;
    engine::Ref<engine::SceneObject> InventoryMarker;
    engine::Ref<engine::SceneObject> HalcyLevelModel;
    engine::Ref<engine::SceneObject> HalcyTerrain;
    engine::Ref<engine::SceneObject> NavMeshLand;
    engine::Ref<engine::SceneObject> NavMeshWater;
    engine::Ref<engine::SceneObject> NavMeshLava;
    engine::Ref<engine::SceneObject> NavMeshAir;
    engine::Ref<KeyBindings> keybinds;
    engine::Ref<ConversationVM> convVM;
    engine::Ref<engine::SceneObject> _fpsCounter;
    // The material of generated object meshes that pick no object material.
    std::shared_ptr<engine::Material> modelMaterial;

    GameWorldController();
    ~GameWorldController() override;

    // Copies the settings model into the scene, in the settings table's order.
    void SetupGameParameters();
    // Starts play for a game id: the game id, the readers in their fixed order, the HUD, the player, the
    // strings, the palette cycling, then the title menu or the start level.
    void Begin(const std::string& res);
    // A file, relative to the game folder, without which a game cannot start, and the fewest bytes its fixed
    // header takes.
    struct RequiredFile {
        std::string path;
        int64_t minBytes = 1;
    };
    static std::vector<RequiredFile> RequiredFiles(const std::string& res);
    // Gives BasePath its trailing separator; then "" when it is a folder holding RequiredFiles(res), each a
    // regular file at least as long as its header, otherwise the one message that says what is wrong.
    static std::string CheckGameFolder(const std::string& res);
    // Palette 0 of "PALS.DAT" cycled into the PaletteCycleFrames frames (all none without the file).
    void MakePaletteCycleFrames();
    // One step of palette cycling: the current frame becomes the shaders' global image "_ColorPaletteIn",
    // then the index moves on (wrapping).
    void UpdateAnimation();
    // BasePath of the settings becomes the per-game folder of that id ("" for any other id).
    void LoadPath(const std::string& res);
    // The parent of the current level's objects.
    static engine::SceneObject* DynamicObjectMarker();

    // ---- Moving objects between the world and the inventory (GameWorldController_Moves.cpp).
    // A carried object goes to the current level: its position into its record, under the level's object
    // parent, a list entry for it and its contents, then its behaviour's MoveToWorldEvent. A full list leaves it
    // in the scene without an entry. During a conversation the conversation's object list is rebuilt (with a
    // warning in the log). The overload takes the scene object's component; none without one.
    static ObjectInteraction* MoveToWorld(ObjectInteraction& obj);
    static ObjectInteraction* MoveToWorld(engine::SceneObject& obj);
    // A world object already hung under the inventory marker by the caller leaves its list entry (GK2 clears
    // the entry), then its behaviour hears MoveToInventoryEvent; a conversation's object list is rebuilt.
    static void MoveToInventory(ObjectInteraction& obj);
    static void MoveToInventory(engine::SceneObject& obj);
    // Whether the current level's list has an entry left for a new object (from index 2 for a creature, 256 for
    // anything else). Callers that would make an object (a split, a throw of part of a stack, a launch) ask first
    // and change nothing without one.
    static bool HasFreeListEntry(bool creature = false);
    // The level events of a carried object: the behaviour hears InventoryEventOnLevelExit / Enter.
    static void InventoryEventOnLevelExit(engine::SceneObject& carried);
    static void InventoryEventOnLevelEnter(engine::SceneObject& carried);

    // ---- Per-frame tracking and the deferred re-render (GameWorldController_Tracking.cpp).
    // Each frame: the tile under the player, the 3 by 3 tiles around it on the automap and the terrain there. A
    // player off the grid (no-clip, flying) leaves the tile, the automap and the last terrain as they were.
    void PositionDetect();
    // After the frame's updates: the marked tiles (or all) rebuilt once, the objects re-created when asked, then
    // the land, water and lava surfaces refreshed.
    void ReRender();
    static engine::SceneObject* FindTile(int x, int y, int surface);
    static std::string GetTileName(int x, int y, int surface);
    static engine::SceneObject* FindTileByName(const std::string& tileName);
    // Every object of the level writes its scene position back into its record.
    void UpdatePositions();

    // ---- Navigation surfaces (GameWorldController_Navigation.cpp).
    static constexpr int NavLand = 0, NavWater = 1, NavLava = 2, NavAir = 3;
    // The surface of a habitat index; null when the scene gave none.
    engine::NavMeshSurface* NavSurface(int index) const;
    // The source of a habitat from the level's meshes: land from "MapMesh" and "Ice", water from "Water", lava
    // from "Lava", air from all four together; level pieces as solid columns, objects as triangles.
    void GatherNavSource(int index, engine::NavGeometry& out) const;
    // Rebuilds all four surfaces across frames; one runs at a time: a new one stops the one before it.
    engine::Routine UpdateNavMeshes();
    engine::Routine GenerateNavmesh(engine::NavMeshSurface* surface, int index);
    // Starts UpdateNavMeshes, replacing a rebuild that still runs.
    void StartNavMeshRebuild();
    // Starts updates of the land, water and lava surfaces (the air surface keeps what it has).
    void RefreshNavMeshes();

    // ---- Level switching and the store of visited levels (GameWorldController_LevelSwitch.cpp).
    enum class Worlds : int32_t {
        Velmora = 0,
        PrisonTower = 8,
        Vazarir = 16,
        Ice = 24,
        Vizuvov = 32,
        Academy = 40,
        Tomb = 48,
        Pits = 56,
        Ethereal = 64,
    };

    // Indexed by level number (9 empty entries each until the first switch); a level's tile map and list
    // stay null until its first visit.
    std::vector<std::unique_ptr<TileMap>> Tilemaps;
    std::vector<std::unique_ptr<ObjectLoader>> objectList;
    std::vector<std::unique_ptr<AutoMap>> AutoMaps;
    // GK2's scheduled events, made when the levels are set up.
    std::unique_ptr<event_processor> events;
    // The developer dumper of the scheduled-event archive; null when the scene has none.
    engine::Ref<WhatTheHellIsSCD_ARK> whatTheHellIsThatFileFor;

    // The developer report "_objectreport.xml" of a level's object list, in the folder above the app's data
    // folder: every record in use, and with ShowOnlyInUse off also those marked free.
    void CreateObjectReport(const ObjectLoader& objList, int ReportLevelNo) const;
    // The element of record o under `writer`.
    static void WriteObjectXML(const ObjectLoader& objList, pugi::xml_node& writer, int o);
    static std::string ObjectReportPath();

    // Moves play to level newLevelNo (-1: only GK2's scheduled events run). False when the switch is refused (a
    // level the game or the archive does not have); play then stays where it is.
    bool SwitchLevel(int16_t newLevelNo);
    bool SwitchLevel(int16_t newLevelNo, int16_t newTileX, int16_t newTileY);
    bool SwitchLevel(int16_t newLevelNo, int16_t newTileX, int16_t newTileY, int16_t newStartHeight);
    // Shows the Halcy map in file levelFileName ("" the one chosen in the map selector) as the terrain, and loops
    // the sibling game's speech.
    void SwitchHalcyMap(std::string levelFileName);
    // The sibling game's speech resource file, in the Halcy data folder.
    static constexpr const char* HALCY_SPEECH_FILE = "SPEECH.RES";
    static constexpr int HALCY_SPEECH_CHUNK = 3308;
    static constexpr int HALCY_MAP_CHUNK = 86;
    // Plays voice-clip bytes as a clip looping on the music controller's source (tests replace it).
    static std::function<void(std::vector<uint8_t> vocData)> PlayHalcySpeech;

    // The per-game set-up of the first switch: the store, the archive, materials, automaps and events.
    // False when the archive cannot be read (the app is then asked to quit).
    bool InitLevelData();
    static DataLoader::GKBlock LoadLevArkBlock(int16_t n);
    static DataLoader::GKBlock LoadTexArkBlock(int16_t n, DataLoader::GKBlock& tex_ark);
    void PlaceCharacter(int16_t n);
    void CreateShrineLava();
    static Worlds GetWorld(int levelNo);
    // The object list kept for level `levelNo` by the running controller; null without one or for a level with none.
    static ObjectLoader* LevelObjectList(int levelNo);
    // Levels of a game id: GK0 1, GK1 9, GK2 80, VOLTAN 15 (0 for any other).
    static int NoOfLevels(const std::string& game);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StopNavMeshRebuild();
    engine::RoutineHandle navRebuild_{};
    std::array<engine::RoutineHandle, 4> navBuilds_{};
    void OnRootViewPushed();
    void OnRootViewClosed();

    bool playStarted_ = false;
    engine::Event<>::Token pushedToken_ = 0;
    engine::Event<>::Token closedToken_ = 0;
};

} // namespace Hollowmark
