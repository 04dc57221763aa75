#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
class SceneObject;
class Texture;
} // namespace engine

namespace engine::ui {
class Dropdown;
class Image;
class InputField;
class Text;
class Toggle;
} // namespace engine::ui

namespace Hollowmark {

class ObjectLoaderInfo;
class TextureMapButton;

// The in-game editor's widget on the HUD, shown while editor mode is on: the tile panel (select a tile, change its
// type, height and textures, range edits, follow-me painting, the overhead camera, the level's map), the object
// panel (any record of the level's object list, teleport, level change) and the texture-map panel. Edits change
// the level in memory; the next save writes them to the level archive. Geometry is never rebuilt here: changed
// tiles are marked and the world controller rebuilds them after the frame.
class IngameEditor : public GuiBase_Draggable {
public:
    using Object = engine::Ref<engine::SceneObject>;
    using Field = engine::Ref<engine::ui::InputField>;
    using List = engine::Ref<engine::ui::Dropdown>;
    using Switch = engine::Ref<engine::ui::Toggle>;
    using Label = engine::Ref<engine::ui::Text>;

    static IngameEditor* instance;
    static int TileX, TileY;
    static bool FollowMeMode;

    // Tile panel.
    Object TileMapDetailsPanel, ObjectDetailsPanel, TextureMapDetailsPanel, MobileObjectDetailsPanel;
    Object EditorBackground;
    bool EditorHidden = false;
    engine::Ref<engine::ui::Image> TileMapView;
    Label LevelDetails, TileDetails;
    List TileTypeSelect;
    Field TileHeightDetails;
    List FloorTextureSelect, WallTextureSelect;
    Switch LockTileType, LockTileHeight, LockFloorTextures, LockWallTextures;
    Field TileRangeX, TileRangeY;
    engine::Ref<engine::Camera> OverheadCam;
    Field seed;

    // Texture-map panel.
    List FloorTextureMapSelect, WallTextureMapSelect, DoorTextureMapSelect;
    Object FloorTextureMapDisplay, WallTextureMapDisplay, DoorTextureMapDisplay;
    engine::Ref<engine::ui::Image> SelectedTextureMap;

    // Object panel.
    List ObjectSelect, ObjectItemIds;
    Switch ObjectFlagisQuant, ObjectFlaginVis, ObjectFlagDoorDir, ObjectFlagEnchant;
    Field ObjectFlagValue, ObjectOwner, ObjectLink, ObjectNext, ObjectQuality;
    Field ObjectTileX, ObjectTileY, ObjectXPos, ObjectYPos, ObjectZPos;
    Field npc_whoami, npc_xhome, npc_yhome, npc_hp, npc_goaltarget, npc_attitude, npc_talkedto;
    List npc_goal;
    ObjectLoaderInfo* currObj = nullptr;
    Field LevelNoToLoad;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Panels, selection and the map.
    void SwitchPanel(int Panel);
    void TogglePanels();
    void SelectTile(int tileX, int tileY);
    void SelectCurrentTile();
    void ChangeTileX(int offset);
    void ChangeTileY(int offset);
    void RefreshTileInfo();
    void RefreshTileMap();

    // ---- Tile edits. "Unchanged" is -1 for the type, the textures and the height.
    // Apply: the panel's values (each unless locked) to the selected tile, or to the range the range fields give.
    void UpdateTile();
    // One tile changed and marked for the after-frame rebuild; a new wall texture also faces the open neighbours,
    // and in follow-me mode turns solid neighbours into walls of that texture.
    static void UpdateTile(int tileXtoUpdate, int tileYtoUpdate, int TileTypeSelected, int FloorTextureSelected,
                           int WallTextureSelected, int FloorHeight);
    static void UpdateFollowMeMode(int tileX, int tileY);
    void ToggleFollowMeMode();
    void ToggleCamera();
    bool OverheadCameraActive() const;

    // ---- Texture map.
    void UpdateFloorTexturesDropDown();
    void UpdateWallTexturesDropDown();
    void UpdateDoorTexturesGrid();
    static TextureMapButton* CreateTextureMapButton(std::shared_ptr<engine::Texture> tex, int index, int textureIndex,
                                                    engine::SceneObject& parent, int16_t textureType);

    // ---- Objects, teleport and level change.
    void UpdateObjectTypes();
    void UpdateNPCGoals();
    void UpdateObjectsDropDown();
    void RefreshObjectInfo();
    void ObjectEditorApplyChanges();
    void Teleport();
    void ChangeLevel();

    // The generate control: the current level's tiles regenerated from the typed seed (the level's texture map,
    // ceiling, objects and automap stay), the whole level rebuilt after this frame's updates and the player put
    // on the generator's start tile. A seed that is not a decimal integer does nothing.
    void GenerateRandomLevel();

    // The whole text as a decimal integer, or none.
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<int> ParseSeed(const std::string& text) { return ParseInt(text); }
    // A floor height in height steps in its shortest decimal form: 7, 7.5.
    static std::string HeightText(int floorHeight);

    // The goal list's texts, option k for goal k.
    static constexpr int GoalCount = 13;
    static const char* const GoalNames[GoalCount];

private:
    void MoveOverheadCamera();
};

} // namespace Hollowmark
