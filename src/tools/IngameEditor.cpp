/*
 * Drives the in-game level editor: its fields are filled from the selected tile, and edits go from
 * the fields into the current tile map. Edited tiles lose their drawn pieces and are marked, to be
 * rebuilt after the frame. The selected tile and the follow-me flag are static, shared by the
 * panel's handlers and the static calls that reach the editor through instance. In the edit calls
 * -1 means leave this part as it is, which is how the locks work. The overhead camera and the
 * random level act on the same loaded level.
 */
#include "tools/IngameEditor.h"

#include "geometry/GeometryServices.h"
#include "geometry/TileMapRenderer.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"
#include "tools/KelldeepGenerator.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace Hollowmark {

IngameEditor* IngameEditor::instance = nullptr;
int IngameEditor::TileX = 0;
int IngameEditor::TileY = 0;
bool IngameEditor::FollowMeMode = false;

namespace {
const bool registered = engine::Statics::Register([] {
    IngameEditor::instance = nullptr;
    IngameEditor::TileX = 0;
    IngameEditor::TileY = 0;
    IngameEditor::FollowMeMode = false;
});

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool Locked(const engine::Ref<engine::ui::Toggle>& lock) {
    return lock && lock->isOn();
}

// A missing list reads as option 0, which is a real choice and not the -1 that leaves a part
// alone.
int Option(const engine::Ref<engine::ui::Dropdown>& list) {
    return list ? list->value() : 0;
}

void SetOption(const engine::Ref<engine::ui::Dropdown>& list, int value) {
    if (list) {
        // Without notification, so that showing a tile's values is not taken for a change made by
        // the user.
        list->SetValueWithoutNotify(value);
    }
}

std::optional<int> Read(const engine::Ref<engine::ui::InputField>& field) {
    return IngameEditor::ParseInt(field ? field->text() : std::string());
}

TileInfo* TileAt(TileMap* map, int x, int y) {
    // Null for a missing map as well as for a tile off the map, so callers need this one test
    // before they touch a tile.
    return map && TileMap::ValidTile(x, y) ? &map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] : nullptr;
}

// Removes the tile's pieces the first time it is marked, so that the after-frame rebuild draws it alone.
void Mark(TileInfo& t, int x, int y) {
    if (!t.NeedsReRender) {
        TileMapRenderer::DestroyTile(x, y);
    }
    t.TileNeedsUpdate();
}

void ShowTop(TileMap* map, int x, int y, bool shown) {
    if (TileInfo* t = TileAt(map, x, y)) {
        t->VisibleFaces[TileMap::vTOP] = shown;
    }
}

} // namespace

void IngameEditor::Awake() {
    instance = this;
    // The hook looks instance up at each call instead of capturing this, so it follows whichever
    // editor is current.
    GeometryServices::RefreshEditorTileMap = [] {
        if (instance) {
            instance->RefreshTileMap();
        }
    };
}

void IngameEditor::Start() {
    GuiBase_Draggable::Start();
    if (seed && KelldeepGenerator::instance) {
        seed->text(std::to_string(KelldeepGenerator::instance->Seed));
    }
    const GameWorldController* world = GameWorldController::instance;
    // At -1 the parts that depend on a level are skipped; the object types are filled either way.
    if (world && world->LevelNo != -1) {
        SwitchPanel(0);
        UpdateFloorTexturesDropDown();
        UpdateWallTexturesDropDown();
        UpdateDoorTexturesGrid();
        RefreshTileMap();
        RefreshTileInfo();
        UpdateNPCGoals();
    }
    UpdateObjectTypes();
}

void IngameEditor::Update() {
    GuiBase_Draggable::Update();
    if (OverheadCameraActive()) {
        MoveOverheadCamera();
    }
}

void IngameEditor::OnDestroy() {
    // Only the current editor takes the hook down. If another one has already replaced it in
    // Awake, that one's instance and hook stay.
    if (instance == this) {
        instance = nullptr;
        GeometryServices::RefreshEditorTileMap = [] {};
    }
}

std::optional<int> IngameEditor::ParseInt(const std::string& text) {
    // Blanks around the number are allowed, as the integer parse of the original text field allows them.
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // A blank or empty text has no first character to point at, so this test comes before the
    // pointers are formed.
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // A plus sign, as the integer parse allows it, but not before a minus.
    if (*begin == '+' && begin + 1 < end && begin[1] != '-') {
        ++begin;
    }
    int value = 0;
    const auto [next, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "7.5" stops at the point and gives nothing, while " +12 "
    // gives 12. A number too large for an int fails through the error code.
    if (ec != std::errc{} || next != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

std::string IngameEditor::HeightText(int floorHeight) {
    // Tiles store twice the height shown, so 14 reads "7" and 15 reads "7.5". ParseInt refuses the
    // second form, and an edit then keeps the tile's height.
    return floorHeight % 2 == 0 ? std::to_string(floorHeight / 2) : fmt::format("{}", floorHeight * 0.5);
}

// ---- Panels, selection and the map.

void IngameEditor::SwitchPanel(int Panel) {
    // A number that matches no panel, such as the -1 from TogglePanels, hides all three.
    Show(TileMapDetailsPanel, Panel == 0);
    Show(ObjectDetailsPanel, Panel == 1);
    Show(TextureMapDetailsPanel, Panel == 2);
    if (Panel == 1) {
        UpdateObjectsDropDown();
    } else {
        Show(MobileObjectDetailsPanel, false);
    }
}

void IngameEditor::TogglePanels() {
    // Worked out from the flag before it flips: a visible editor passes -1 and hides everything, a
    // hidden one passes 0. Reopening therefore lands on the tile panel, whichever panel was open
    // before.
    SwitchPanel((EditorHidden ? 1 : 0) - 1);
    EditorHidden = !EditorHidden;
    Show(EditorBackground, !EditorHidden);
}

void IngameEditor::SelectTile(int tileX, int tileY) {
    TileX = tileX;
    TileY = tileY;
    RefreshTileInfo();
}

void IngameEditor::SelectCurrentTile() {
    TileX = TileMap::visitTileX;
    TileY = TileMap::visitTileY;
    // Right after a level switch the tile tracking has not yet seen where the player stands.
    if (const GKCharacter* player = GKCharacter::Instance) {
        const glm::vec3 at = player->transform().position();
        // The map is 64 tiles of 1.2 units, or 76.8 a side, and world z is the tile's Y. A
        // position of 13.0 falls in tile 10. Negative values must be kept out because the cast
        // rounds toward zero and would put -0.5 in tile 0. Outside the map the tracked tile
        // stands.
        if (at.x >= 0.0f && at.z >= 0.0f && at.x < 64 * 1.2f && at.z < 64 * 1.2f) {
            TileX = static_cast<int>(at.x / 1.2f);
            TileY = static_cast<int>(at.z / 1.2f);
        }
    }
    RefreshTileInfo();
}

namespace {
// A step that runs off the map comes back in at the other edge.
int Wrapped(int tile) {
    // An overshoot of any size lands on the opposite edge tile and is not carried over: both 64
    // and 70 give 0, and -1 gives 63.
    return tile >= 64 ? 0 : tile < 0 ? 63 : tile;
}
} // namespace

void IngameEditor::ChangeTileX(int offset) {
    TileX = Wrapped(TileX + offset);
    RefreshTileInfo();
}

void IngameEditor::ChangeTileY(int offset) {
    TileY = Wrapped(TileY + offset);
    RefreshTileInfo();
}

void IngameEditor::RefreshTileInfo() {
    if (TileDetails) {
        TileDetails->text("X=" + std::to_string(TileX) + " Y=" + std::to_string(TileY));
    }
    // With no level loaded or a selection off the map, the fields keep their last contents and
    // only the label above changes.
    if (const TileInfo* t = TileAt(CurrentTileMap(), TileX, TileY)) {
        SetOption(TileTypeSelect, t->tileType);
        if (TileHeightDetails) {
            TileHeightDetails->SetTextWithoutNotify(HeightText(t->floorHeight));
        }
        SetOption(FloorTextureSelect, t->floorTexture());
        SetOption(WallTextureSelect, t->wallTexture);
    }
    RefreshTileMap();
}

void IngameEditor::RefreshTileMap() {
    TileMap* map = CurrentTileMap();
    AutoMap* automap = CurrentAutoMap();
    if (map && automap) {
        // Every tile is marked again before the image is asked for, so edits made since the last
        // refresh are included.
        for (int x = 0; x <= 63; ++x) {
            for (int y = 0; y <= 63; ++y) {
                const TileInfo& t = map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
                automap->MarkTile(x, y, t.tileType, AutoMap::GetDisplayType(t));
            }
        }
        if (TileMapView) {
            TileMapView->texture(automap->TileMapImage());
        }
    }
    if (LevelDetails && GameWorldController::instance) {
        LevelDetails->text("Level + " + std::to_string(GameWorldController::instance->LevelNo));
    }
}

// ---- Tile edits.

void IngameEditor::UpdateTile() {
    int type = Option(TileTypeSelect);
    int floor = Option(FloorTextureSelect);
    int wall = Option(WallTextureSelect);
    // A height that does not read as a whole number (a half step such as 7.5, or a typing slip) leaves the
    // height as it is rather than flattening the tile to 0.
    int height = Read(TileHeightDetails).value_or(-1);
    // A locked part becomes -1, which the six-argument UpdateTile skips.
    if (Locked(LockTileType)) {
        type = -1;
    }
    if (Locked(LockFloorTextures)) {
        floor = -1;
    }
    if (Locked(LockWallTextures)) {
        wall = -1;
    }
    if (Locked(LockTileHeight)) {
        height = -1;
    }
    // The ranges are offsets from the selected tile and both ends count: at X = 10 a range of 3
    // covers 10 to 13 and -3 covers 7 to 10. An empty or unreadable field counts as 0.
    const int rx = Read(TileRangeX).value_or(0);
    const int ry = Read(TileRangeY).value_or(0);
    if (rx == 0 && ry == 0) {
        UpdateTile(TileX, TileY, type, floor, wall, height);
        return;
    }
    TileMap* map = CurrentTileMap();
    const int minX = std::min(TileX, TileX + rx);
    const int maxX = std::max(TileX, TileX + rx);
    const int minY = std::min(TileY, TileY + ry);
    const int maxY = std::max(TileY, TileY + ry);
    // A range may run past the map's edge, and those tiles are dropped here. The top face is set
    // along with the edit, hidden for solid tiles and shown for the others.
    const auto edit = [&](int x, int y, int tileType, int h, bool top) {
        if (TileMap::ValidTile(x, y)) {
            ShowTop(map, x, y, top);
            UpdateTile(x, y, tileType, floor, wall, h);
        }
    };
    // Diagonals are one tile wide and take count + 1 tiles. From (10, 20) with ranges 3 and 5,
    // count is 3: SE and NW run from (10, 20) to (13, 23), SW and NE from (13, 20) to (10, 23).
    const int count = std::abs(std::min(rx, ry));
    switch (type) {
    case -1:
    case TileMap::TILE_SOLID:
    case TileMap::TILE_OPEN:
        for (int x = minX; x <= maxX; ++x) {
            for (int y = minY; y <= maxY; ++y) {
                edit(x, y, type, height, type != TileMap::TILE_SOLID);
            }
        }
        break;
    case TileMap::TILE_DIAG_SE:
    case TileMap::TILE_DIAG_NW:
        for (int i = 0; i <= count; ++i) {
            edit(minX + i, minY + i, type, height, true);
        }
        break;
    case TileMap::TILE_DIAG_SW:
    case TileMap::TILE_DIAG_NE:
        for (int i = 0; i <= count; ++i) {
            edit(maxX - i, minY + i, type, height, true);
        }
        break;
    case TileMap::TILE_SLOPE_N:
    case TileMap::TILE_SLOPE_S:
    case TileMap::TILE_SLOPE_E:
    case TileMap::TILE_SLOPE_W: {
        // Rows northward or columns eastward, each a step up (or down) from the one before; built from the far
        // end when the range is negative, so that the selected tile keeps the typed height.
        const bool north = type == TileMap::TILE_SLOPE_N || type == TileMap::TILE_SLOPE_S;
        const int step = type == TileMap::TILE_SLOPE_N || type == TileMap::TILE_SLOPE_E ? 1 : -1;
        const int range = north ? ry : rx;
        // The loop always climbs from the low coordinate, so a negative range needs the height of
        // the far end. For a north slope of height 4, range 3 gives rows 4, 5, 6, 7; range -3
        // starts at 1 and gives 1, 2, 3, 4, with the selected tile last.
        int h = height - (range < 0 ? step * std::abs(range) : 0);
        const int first = north ? minY : minX;
        const int last = north ? maxY : maxX;
        for (int along = first; along <= last; ++along, h += step) {
            for (int across = north ? minX : minY; across <= (north ? maxX : maxY); ++across) {
                // Rows beyond 0 to 15 are skipped while h goes on counting: height 14 with range 3
                // builds 14 and 15 only. The lower bound also keeps a computed -1 from being read
                // as leave the height.
                if (h >= 0 && h <= 15) {
                    edit(north ? across : along, north ? along : across, type, h, true);
                }
            }
        }
        break;
    }
    // Other tile types do nothing over a range; only the single-tile path above can write them.
    default:
        break;
    }
}

void IngameEditor::UpdateTile(int tileXtoUpdate, int tileYtoUpdate, int TileTypeSelected, int FloorTextureSelected,
                              int WallTextureSelected, int FloorHeight) {
    TileMap* map = CurrentTileMap();
    TileInfo* tile = TileAt(map, tileXtoUpdate, tileYtoUpdate);
    if (!tile) {
        return;
    }
    TileInfo& t = *tile;
    const int x = tileXtoUpdate;
    const int y = tileYtoUpdate;
    // The old pieces are removed before any field of the tile changes.
    Mark(t, x, y);
    if (TileTypeSelected != -1) {
        // The test relies on the four slope types having consecutive values, from TILE_SLOPE_N to
        // TILE_SLOPE_W.
        if (TileTypeSelected >= TileMap::TILE_SLOPE_N && TileTypeSelected <= TileMap::TILE_SLOPE_W) {
            t.voltanSteep = 2;
        }
        t.tileType = static_cast<int16_t>(TileTypeSelected);
    }
    if (FloorHeight != -1) {
        // Stored in half steps, so a typed 7 becomes 14; HeightText turns it back.
        t.floorHeight = static_cast<int16_t>(FloorHeight * 2);
    }
    if (FloorTextureSelected != -1) {
        t.floorTexture(FloorTextureSelected);
    }
    // An unchanged wall texture ends the edit here, so neighbours are neither painted nor marked.
    if (WallTextureSelected == t.wallTexture) {
        return;
    }
    const auto wall = static_cast<int16_t>(WallTextureSelected);
    // This looks at the type written above, so a tile made solid by this same call gets the
    // texture on its own four sides too.
    if (WallTextureSelected != -1 && t.tileType == TileMap::TILE_SOLID) {
        t.North = t.South = t.East = t.West = wall;
    }
    if (WallTextureSelected == -1) {
        return;
    }
    t.wallTexture = wall;
    bool painted = false;
    // Each neighbour's side that faces the tile; in follow-me mode a solid neighbour becomes a wall of the
    // texture all round.
    const auto paint = [&](int nx, int ny, int16_t TileInfo::*facing) {
        TileInfo* n = TileAt(map, nx, ny);
        if (!n) {
            return;
        }
        if (n->tileType >= TileMap::TILE_OPEN) {
            n->*facing = wall;
            painted = true;
        } else if (FollowMeMode) {
            n->wallTexture = n->North = n->South = n->East = n->West = wall;
            painted = true;
        }
    };
    if (y >= 1) {
        paint(x, y - 1, &TileInfo::North);
    }
    if (y <= 62) {
        paint(x, y + 1, &TileInfo::South);
    }
    if (x >= 1) {
        paint(x - 1, y, &TileInfo::East);
    }
    if (x <= 62) {
        paint(x + 1, y, &TileInfo::West);
    }
    if (!painted) {
        return;
    }
    // Once a neighbour has changed, the whole ring of eight is marked, diagonals included, and
    // TileAt drops those off the map. The centre was marked at the start.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if ((dx != 0 || dy != 0)) {
                if (TileInfo* n = TileAt(map, x + dx, y + dy)) {
                    Mark(*n, x + dx, y + dy);
                }
            }
        }
    }
}

void IngameEditor::UpdateFollowMeMode(int tileX, int tileY) {
    IngameEditor* editor = instance;
    if (!editor) {
        return;
    }
    // Solid is never painted: the player would be walled in.
    int type = Option(editor->TileTypeSelect);
    if (Locked(editor->LockTileType) || type == TileMap::TILE_SOLID) {
        type = -1;
    }
    // The locks work as in the panel's own edit, but the range fields are not read: one call
    // changes the given tile, plus the neighbours' walls if the texture is new.
    const int floor = Locked(editor->LockFloorTextures) ? -1 : Option(editor->FloorTextureSelect);
    const int wall = Locked(editor->LockWallTextures) ? -1 : Option(editor->WallTextureSelect);
    const int height = Locked(editor->LockTileHeight) ? -1 : Read(editor->TileHeightDetails).value_or(-1);
    ShowTop(CurrentTileMap(), tileX, tileY, true);
    UpdateTile(tileX, tileY, type, floor, wall, height);
}

void IngameEditor::ToggleFollowMeMode() {
    // The flag also changes ordinary edits, since UpdateTile repaints solid neighbours only while
    // it is on.
    FollowMeMode = !FollowMeMode;
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(std::string("Follow me mode = ") + (FollowMeMode ? "True" : "False"));
    }
}

// ---- The overhead camera.

bool IngameEditor::OverheadCameraActive() const {
    // The component's own flag has to be tested, because ToggleCamera turns the camera off by
    // disabling the component and leaves its object active.
    return OverheadCam && OverheadCam->enabled() && OverheadCam->sceneObject().activeInHierarchy();
}

void IngameEditor::ToggleCamera() {
    GameWorldController* world = GameWorldController::instance;
    GKCharacter* player = GKCharacter::Instance;
    engine::Camera* playerCam = player ? player->playerCam.get() : nullptr;
    if (!OverheadCam) {
        return;
    }
    // In both directions the new camera is enabled before the old one is disabled. The ceiling
    // stays hidden for as long as the overhead view is on.
    if (OverheadCameraActive()) {
        if (world && world->ceiling) {
            world->ceiling->SetActive(true);
        }
        if (playerCam) {
            playerCam->enabled(true);
            playerCam->isMainCamera = true;
        }
        OverheadCam->enabled(false);
        OverheadCam->isMainCamera = false;
    } else {
        if (world && world->ceiling) {
            world->ceiling->SetActive(false);
        }
        OverheadCam->sceneObject().SetActive(true);
        OverheadCam->enabled(true);
        OverheadCam->isMainCamera = true;
        if (playerCam) {
            playerCam->enabled(false);
            playerCam->isMainCamera = false;
        }
    }
}

void IngameEditor::MoveOverheadCamera() {
    const engine::Keyboard& keys = engine::InputSystem::keyboard();
    // Scaled by the frame time, so the speed is 10 units a second at any frame rate: a frame of
    // 0.02 s moves 0.2. Opposite keys cancel out.
    const float step = 10.0f * engine::Time::deltaTime;
    glm::vec3 move(0.0f);
    move.x += keys.IsPressed(engine::KeyCode::RightArrow) ? step : 0.0f;
    move.x -= keys.IsPressed(engine::KeyCode::LeftArrow) ? step : 0.0f;
    move.y += keys.IsPressed(engine::KeyCode::UpArrow) ? step : 0.0f;
    move.y -= keys.IsPressed(engine::KeyCode::DownArrow) ? step : 0.0f;
    if (move != glm::vec3(0.0f)) {
        // OverheadCam is used without a test here; Update calls this only after
        // OverheadCameraActive has found it present.
        OverheadCam->transform().Translate(move);
    }
    const float wheel = engine::InputSystem::mouse().scroll.y;
    if (wheel != 0.0f) {
        // Only the wheel's direction counts, one unit per frame however far it turned. Scrolling
        // down widens the view. The size must stay above zero, so a step from 1 to 0 is put back
        // to 1.
        OverheadCam->orthographicSize += wheel < 0.0f ? 1.0f : -1.0f;
        if (OverheadCam->orthographicSize <= 0.0f) {
            OverheadCam->orthographicSize = 1.0f;
        }
    }
}

// ---- The random level.

void IngameEditor::GenerateRandomLevel() {
    const std::optional<int> levelseed = ParseInt(seed ? seed->text() : std::string());
    // A seed that does not parse ends the call before anything in the level is touched.
    if (!levelseed) {
        return;
    }
    KelldeepGenerator* generator = KelldeepGenerator::instance;
    TileMap* map = CurrentTileMap();
    if (!generator || !map) {
        engine::LogError("IngameEditor.GenerateRandomLevel : no level generator or no level to regenerate");
        return;
    }
    // The order matters: the generator's rooms are built first and then copied into the tiles, and
    // the player's height below is read from those new tiles.
    generator->GenerateLevel(*levelseed);
    generator->RoomsToTileMap(*map, map->Tiles);
    GameWorldController::WorldReRenderPending = true;
    GameWorldController::FullReRender = true;
    if (GKCharacter* player = GKCharacter::Instance) {
        const int x = generator->startX;
        const int y = generator->startY;
        const int h = TileMap::ValidTile(x, y) ? map->Tiles[x][y].floorHeight : 0;
        // The middle of the start tile, 0.1 above its floor, at 0.15 units per stored half step.
        // Tile (10, 20) with stored height 8 gives (12.6, 1.3, 24.6).
        player->transform().position(glm::vec3(static_cast<float>(x) * 1.2f + 0.6f,
                                               static_cast<float>(h) * 0.15f + 0.1f,
                                               static_cast<float>(y) * 1.2f + 0.6f));
    }
}

} // namespace Hollowmark
