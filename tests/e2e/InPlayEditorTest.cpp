// The in-game editor in play on the sample game: switched on at the title menu, a game started, and everything
// done through the editor's widgets and the 3D view with clicks, keys and typed text.
#include "InPlay.h"

#include "core/GKEBase.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "tools/IngameEditor.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kLookModeKey = 285; // F4
constexpr int kUseModeKey = 287;  // F6

class InPlayEditor : public InPlay {
protected:
    // The title menu's editor switch, then a new game without creation: play on level 0 in editor mode.
    void StartEditing() {
        StartAtTitle();
        Click("EditorButton");
        ASSERT_TRUE(GKEBase::EditorMode);
        Click("SpeedStartButton");
        Step(5);
        world = GameWorldController::instance;
        ASSERT_FALSE(world->AtMainMenu);
        ASSERT_TRUE(Shown("TileMapDetailsPanel")) << "the editor shows in editor mode";
        editor = IngameEditor::instance;
        ASSERT_NE(editor, nullptr);
        Key('e'); // mouse look off: the pointer is free for the editor
    }
    TileInfo& Tile(int x, int y) const {
        return world->Tilemaps[static_cast<size_t>(world->LevelNo)]->Tiles[static_cast<size_t>(x)]
                                                                           [static_cast<size_t>(y)];
    }
    static glm::vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    engine::SceneObject* Find(engine::SceneObject& root, const std::function<bool(engine::SceneObject&)>& match) {
        if (match(root)) {
            return &root;
        }
        for (engine::Transform* child : root.transform().children()) {
            if (engine::SceneObject* found = Find(child->sceneObject(), match)) {
                return found;
            }
        }
        return nullptr;
    }
    // Opens the list and clicks option k, turning the wheel over the list first while the option lies outside it.
    void Choose(const std::string& list, int k) {
        Click(list);
        engine::SceneObject* open = Named("Dropdown List");
        ASSERT_NE(open, nullptr) << list << " opens";
        const std::string prefix = "Item " + std::to_string(k) + ":";
        const auto item = [&] {
            return Find(*open, [&](engine::SceneObject& o) { return o.name().rfind(prefix, 0) == 0; });
        };
        ASSERT_NE(item(), nullptr) << list << " has option " << k;
        Step();
        const auto area = [&] { return open->GetComponent<engine::ui::RectTransform>()->screenRect(); };
        for (int i = 0; i < 400; ++i) {
            const float y = Centre(item()->GetComponent<engine::ui::RectTransform>()->screenRect()).y;
            if (y > area().y + 2 && y < area().y + area().height - 2) {
                break;
            }
            Wheel(Centre(area()), y < area().y ? -1.0f : 1.0f);
            Step(); // the list is laid out again the frame after it scrolled
        }
        ClickAt(Centre(item()->GetComponent<engine::ui::RectTransform>()->screenRect()));
        EXPECT_EQ(Named("Dropdown List"), nullptr) << "the choice closes the list";
    }
    void Retype(const std::string& field, const std::string& text) {
        Click(field);
        for (int i = 0; i < 8; ++i) {
            Key(engine::KeyCode::Backspace);
        }
        Type(text);
    }
    // The floor of tile (x, y) where the view shows it, or none when it is outside the 3D view.
    std::optional<glm::vec2> FloorOnScreen(int x, int y) {
        const glm::vec3 at(x * 1.2f + 0.6f, Tile(x, y).floorHeight * 0.15f, y * 1.2f + 0.6f);
        const glm::vec2 p = ScreenPointOf(at);
        const engine::Rect view = RectOf("MainWindow");
        if (p.x > view.x + 4 && p.x < view.x + view.width - 4 && p.y > view.y + 4 && p.y < view.y + view.height - 4) {
            return p;
        }
        return std::nullopt;
    }
    std::string Scroll() const {
        const auto* lines = Named("MessageScroll") ? Named("MessageScroll")->GetComponent<engine::ui::Text>() : nullptr;
        return lines ? lines->text() : std::string();
    }

    GameWorldController* world = nullptr;
    IngameEditor* editor = nullptr;
};

} // namespace

TEST_F(InPlayEditor, aClickedTileTakesTheTypedHeightTheChosenWallAndIsDrawnAgain) {
    StartEditing();
    EXPECT_EQ(IngameEditor::TileX, TileMap::visitTileX) << "play in editor mode selects the player's tile";
    EXPECT_EQ(IngameEditor::TileY, TileMap::visitTileY);
    Key(kUseModeKey);
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);

    // A use click on the floor in the view selects that tile.
    int x = -1, y = -1;
    std::optional<glm::vec2> at;
    // The first empty floor of the start room in view that the click reaches (objects stand in the way of some).
    for (int cy = sample::kStartRoomY0 + 1; cy < sample::kStartRoomY1 && x < 0; ++cy) {
        for (int cx = sample::kStartRoomX0 + 1; cx < sample::kStartRoomX1 && x < 0; ++cx) {
            if (Tile(cx, cy).indexObjectList == 0 && (at = FloorOnScreen(cx, cy))) {
                ClickAt(*at);
                if (IngameEditor::TileX == cx && IngameEditor::TileY == cy) {
                    x = cx;
                    y = cy;
                }
            }
        }
    }
    ASSERT_GE(x, 0) << "a click on a floor of the start room selects it";
    ASSERT_EQ(IngameEditor::TileX, x);
    ASSERT_EQ(IngameEditor::TileY, y);
    EXPECT_EQ(Named("TileDetails")->GetComponent<engine::ui::Text>()->text(),
              "X=" + std::to_string(x) + " Y=" + std::to_string(y));

    // Raise it, make it a northward slope and give it wall texture 5; the floor stays.
    const int floor = Tile(x, y).floorTexture();
    Retype("TileHeightDetails", "13");
    Choose("TileTypeSelect", TileMap::TILE_SLOPE_N);
    Choose("WallTextureSelect", 5);
    Click("LockFloorTextures");
    Click("ApplyButton");
    Step(2);
    EXPECT_EQ(Tile(x, y).floorHeight, 26);
    EXPECT_EQ(Tile(x, y).tileType, TileMap::TILE_SLOPE_N);
    EXPECT_EQ(Tile(x, y).wallTexture, 5);
    EXPECT_EQ(Tile(x, y).floorTexture(), floor) << "the floor is locked";
    EXPECT_EQ(Tile(x, y + 1).South, 5) << "the open neighbour's facing side";
    EXPECT_FALSE(GameWorldController::WorldReRenderPending) << "rebuilt after the frame";
    EXPECT_NE(world->LevelModel->transform().Find(GameWorldController::GetTileName(x, y, 0)), nullptr);
    EXPECT_TRUE(Picture("editor_raised_tile"));

    // A range: three tiles east of the selection made open at height 2.
    Choose("TileTypeSelect", TileMap::TILE_OPEN);
    Retype("TileHeightDetails", "2");
    Retype("TileRangeX", "-2");
    Click("ApplyButton");
    Step(2);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(Tile(x - i, y).floorHeight, 4) << x - i;
    }
    Retype("TileRangeX", "0");

    // The step buttons wrap; teleport goes to the selected tile.
    Click("TileXPlus");
    Click("TileXPlus");
    EXPECT_EQ(IngameEditor::TileX, x + 2);
    Click("TeleportButton");
    Step(1);
    EXPECT_NEAR(GKCharacter::Instance->transform().position().x, (x + 2) * 1.2f + 0.6f, 0.1f);
    EXPECT_NEAR(GKCharacter::Instance->transform().position().z, y * 1.2f + 0.6f, 0.1f);

    // Follow me paints each tile the player walks onto.
    Click("FollowMeButton");
    EXPECT_NE(Scroll().find("Follow me mode = True"), std::string::npos);
    Click("LockFloorTextures");
    Choose("FloorTextureSelect", 3);
    Click("LockTileHeight");
    const int startX = TileMap::visitTileX, startY = TileMap::visitTileY;
    for (int i = 0; i < 80 && TileMap::visitTileX == startX && TileMap::visitTileY == startY; ++i) {
        HoldKey('s', 1);
    }
    ASSERT_FALSE(TileMap::visitTileX == startX && TileMap::visitTileY == startY) << "the player walked on";
    EXPECT_EQ(Tile(TileMap::visitTileX, TileMap::visitTileY).floorTexture(), 3);
    Click("FollowMeButton");
    EXPECT_FALSE(IngameEditor::FollowMeMode);
}

TEST_F(InPlayEditor, theOverheadCameraLooksDownAndTheArrowsMoveIt) {
    StartEditing();
    engine::Camera* playerCam = GKCharacter::Instance->playerCam.get();
    ASSERT_EQ(engine::Camera::main(), playerCam);
    Click("CameraButton");
    engine::Camera* overhead = engine::Camera::main();
    ASSERT_NE(overhead, playerCam);
    EXPECT_TRUE(overhead->orthographic);
    EXPECT_FALSE(world->ceiling && world->ceiling->activeSelf()) << "the ceiling is hidden";
    const float before = overhead->transform().position().x;
    HoldKey(engine::KeyCode::RightArrow, 10);
    EXPECT_GT(overhead->transform().position().x, before + 1.0f);
    const float size = overhead->orthographicSize;
    Wheel(Centre(RectOf("MainWindow")), -1.0f);
    EXPECT_EQ(overhead->orthographicSize, size + 1.0f) << "the wheel toward the user shows more";
    EXPECT_TRUE(Picture("editor_overhead_view"));
    Click("CameraButton");
    EXPECT_EQ(engine::Camera::main(), playerCam);
    EXPECT_TRUE(!world->ceiling || world->ceiling->activeSelf());

    // Hiding the panels leaves the hide control; showing them brings the tile panel back.
    Click("TogglePanelsButton");
    EXPECT_FALSE(Shown("TileMapDetailsPanel"));
    EXPECT_FALSE(Shown("EditorBackground"));
    Click("TogglePanelsButton");
    EXPECT_TRUE(Shown("TileMapDetailsPanel"));
}

TEST_F(InPlayEditor, aLookedAtObjectIsShownMovedByItsTileFieldAndAWallTextureEntryChanged) {
    StartEditing();
    Click("ObjectsButton");
    ASSERT_TRUE(Shown("ObjectDetailsPanel"));
    Key(kLookModeKey);
    ObjectInteraction* shield = nullptr;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        if (obj && obj->item_id == sample::kShieldItem) {
            shield = obj;
        }
    }
    ASSERT_NE(shield, nullptr);
    const int index = shield->objectloaderinfo->index;
    ClickAt(ScreenPointOf(shield->transform().position() + glm::vec3(0.0f, 0.08f, 0.0f)));
    ASSERT_NE(editor->currObj, nullptr) << "the look selects the object in the editor";
    EXPECT_EQ(editor->currObj->index, index);
    EXPECT_EQ(Named("ObjectTileX/Text")->GetComponent<engine::ui::Text>()->text(),
              std::to_string(sample::kShieldTileX));

    // Typed tile and fine position: the shield is made again there.
    Retype("ObjectTileX", std::to_string(sample::kShieldTileX - 2));
    Retype("ObjectFlagValue", "15");
    Click("ApplyObjectButton");
    Step(2);
    const ObjectLoaderInfo& record = world->objectList[0]->objInfo[static_cast<size_t>(index)];
    EXPECT_EQ(record.flags, 7);
    EXPECT_EQ(Named("ObjectFlagValue/Text")->GetComponent<engine::ui::Text>()->text(), "7");
    ASSERT_TRUE(record.instance);
    EXPECT_EQ(static_cast<int>(record.instance->transform().position().x / 1.2f), sample::kShieldTileX - 2);

    // A free record becomes a new object on the selected tile's row.
    int free = -1;
    for (size_t i = 256; i < world->objectList[0]->objInfo.size() && free < 0; ++i) {
        if (world->objectList[0]->objInfo[i].InUseFlag == 0) {
            free = static_cast<int>(i);
        }
    }
    ASSERT_GT(free, 0);
    Choose("ObjectSelect", free);
    ASSERT_EQ(editor->currObj->index, free);
    Choose("ObjectItemIds", sample::kShieldItem);
    Retype("ObjectTileX", std::to_string(sample::kStartTileX + 1));
    Retype("ObjectTileY", std::to_string(sample::kStartTileY + 1));
    Click("ApplyObjectButton");
    Step(2);
    const ObjectLoaderInfo& placed = world->objectList[0]->objInfo[static_cast<size_t>(free)];
    EXPECT_EQ(placed.InUseFlag, 1);
    ASSERT_TRUE(placed.instance);
    EXPECT_EQ(placed.instance->item_id, sample::kShieldItem);
    EXPECT_TRUE(Picture("editor_placed_object"));

    // Teleport with the object panel shown goes to the shown object's tile.
    Click("TeleportObjectButton");
    Step(1);
    EXPECT_NEAR(GKCharacter::Instance->transform().position().x, (sample::kStartTileX + 1) * 1.2f + 0.6f, 0.1f);

    // The texture map: wall entry 5 takes texture 7 and the level is drawn again with it.
    Click("TexturesButton");
    ASSERT_TRUE(Shown("TextureMapDetailsPanel"));
    Click("TextureMap_5");
    ASSERT_TRUE(Shown("WallTextureMapSelect"));
    EXPECT_FALSE(Shown("FloorTextureMapSelect"));
    Click("WallTextureMapSelect");
    EXPECT_NE(Named("Dropdown List/Item Image"), nullptr) << "the offered textures show their pictures";
    EXPECT_TRUE(Picture("editor_wall_textures"));
    Click("WallTextureMapSelect"); // beside the list: it closes
    ASSERT_EQ(Named("Dropdown List"), nullptr);
    Choose("WallTextureMapSelect", 7);
    Click("AcceptTextureButton");
    Step(2);
    EXPECT_EQ(world->Tilemaps[0]->texture_map[5], 7);
    EXPECT_FALSE(GameWorldController::WorldReRenderPending);
}

TEST_F(InPlayEditor, theTypedLevelNumberChangesLevelAndABadOneIsRefused) {
    StartEditing();
    Click("ObjectsButton");
    Retype("LevelNoToLoad", std::to_string(sample::kLevelCount));
    Click("ChangeLevelButton");
    Step(2);
    EXPECT_EQ(world->LevelNo, 0);
    EXPECT_NE(Scroll().find("Invalid Level No"), std::string::npos);
    Click("LevelTeleportButton");
    Step(5);
    EXPECT_EQ(world->LevelNo, 1) << "the developer's jump to level 1";
    Retype("LevelNoToLoad", "0");
    Click("ChangeLevelButton");
    Step(5);
    EXPECT_EQ(world->LevelNo, 0);
    EXPECT_EQ(Named("LevelDetails")->GetComponent<engine::ui::Text>()->text(), "Level + 0");
    EXPECT_TRUE(Picture("editor_level0_again"));
}
