// The in-game editor on the sample game's level 0, headless: the game scene built, editor mode on and the editor's
// widget shown, its controls set directly and its operations called as its buttons call them.
#include "tools/IngameEditor.h"

#include "SampleCopyTest.h"
#include "TestSupport.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/GKCharacter.h"
#include "player/SaveFolder.h"
#include "tools/TextureMapButton.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// Every test starts in level 0 with the editor open. Controls are filled directly, then the
// operation is called. TileX, TileY and FollowMeMode are static members of IngameEditor rather
// than part of one editor object, so a test that depends on them sets them itself before it calls
// an operation.
class EditorOnSample : public SampleCopyTest {
protected:
    EditorOnSample() : SampleCopyTest("hm_editor_") {}

    void SetUp() override {
        // A failed ASSERT inside EnterLevel0 returns only from that function. The wrapper stops
        // SetUp as well, so the pointers below are not read from a level that was never entered.
        ASSERT_NO_FATAL_FAILURE(EnterLevel0([] { GKEBase::EditorMode = true; }));
        // The panel is made active and given two frames first; only then is the editor's instance
        // read.
        GKHUD::instance->editorPanel->SetActive(true);
        Frames(2);
        editor = IngameEditor::instance;
        ASSERT_NE(editor, nullptr);
        map = world->Tilemaps[0].get();
    }

    // The map is indexed column first and nothing checks the range: a negative coordinate turns
    // into a huge index. Callers stay within 0 to 63 or ask ValidTile first. The result is a
    // reference into the live map, so writing to it edits the level.
    TileInfo& Tile(int x, int y) { return map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    // The 3 x 3 block around (x, y): the middle of type `middle`, the rest of type `around`, every texture 1, none
    // marked for the rebuild.
    void Block(int x, int y, int middle, int around) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (TileMap::ValidTile(x + dx, y + dy)) {
                    TileInfo& t = Tile(x + dx, y + dy);
                    t.tileType = static_cast<int16_t>(dx == 0 && dy == 0 ? middle : around);
                    t.wallTexture = t.North = t.South = t.East = t.West = 1;
                    // Cleared so that a mark found afterwards can only have been set by the step
                    // under test.
                    t.NeedsReRender = false;
                }
            }
        }
    }
    void Text(const engine::Ref<engine::ui::InputField>& field, const std::string& text) { field->text(text); }
    // Fills the panel without applying it; editor->UpdateTile() does that. SetValueWithoutNotify
    // keeps the dropdowns' change handlers from running half way through. The height is typed in
    // steps, each worth 2 in floorHeight, so "4" becomes 8. The ranges count the tiles beyond the
    // selected one and may be negative; "0" and "0" mean that tile alone.
    void Say(int type, int floor, int wall, const std::string& height, const std::string& rx = "0",
             const std::string& ry = "0") {
        editor->TileTypeSelect->SetValueWithoutNotify(type);
        editor->FloorTextureSelect->SetValueWithoutNotify(floor);
        editor->WallTextureSelect->SetValueWithoutNotify(wall);
        Text(editor->TileHeightDetails, height);
        Text(editor->TileRangeX, rx);
        Text(editor->TileRangeY, ry);
    }
    // Returns the scroll's whole text, in which earlier messages may still stand, or an empty
    // string when the scroll has no output.
    std::string LastMessage() const {
        const ScrollController& scroll = *GKHUD::instance->MessageScroll;
        return scroll.TextOutput ? scroll.TextOutput->text() : std::string();
    }
    // Finds a record that is both marked unused and without an object. The search starts at 256
    // because the records below that carry creature fields. Gives -1 when none is free.
    int FreeStaticRecord() const {
        const ObjectLoader& list = *world->objectList[0];
        for (size_t i = 256; i < list.objInfo.size(); ++i) {
            if (list.objInfo[i].InUseFlag == 0 && !list.objInfo[i].instance) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    IngameEditor* editor = nullptr;
    // Not owned: it points into the world's slot 0 and has to be fetched again after a restore.
    TileMap* map = nullptr;
};

} // namespace

TEST_F(EditorOnSample, startsWithTheLevelsListsAndTheSelectedTileShown) {
    // The counts fit together: 48 wall entries come first in the texture map and the ten floor
    // entries follow as 48 to 57. Likewise the 210 wall textures come before floor texture 210,
    // and 210 to 261 makes 52.
    EXPECT_EQ(editor->TileTypeSelect->options.size(), 18u);
    EXPECT_EQ(editor->FloorTextureSelect->options.size(), 10u) << "GK1's floor entries 48 to 57";
    EXPECT_EQ(editor->WallTextureSelect->options.size(), 48u);
    EXPECT_EQ(editor->FloorTextureMapSelect->options.size(), 52u) << "floor textures 210 to 261";
    EXPECT_EQ(editor->WallTextureMapSelect->options.size(), 210u);
    EXPECT_EQ(editor->npc_goal->options.size(), 13u);
    // The label's number equals its place in the list, so the dropdown's value can be stored as
    // the goal itself.
    EXPECT_EQ(editor->npc_goal->options[10], "10-Begin Conversation");
    EXPECT_EQ(editor->ObjectItemIds->options.size(), 500u);
    EXPECT_EQ(editor->FloorTextureMapDisplay->transform().childCount(), 10u);
    EXPECT_EQ(editor->WallTextureMapDisplay->transform().childCount(), 48u);
    EXPECT_EQ(editor->DoorTextureMapDisplay->transform().childCount(), 6u);
    EXPECT_EQ(editor->LevelDetails->text(), "Level + 0");
    editor->SelectTile(sample::kStartTileX, sample::kStartTileY);
    EXPECT_EQ(editor->TileHeightDetails->text(),
              IngameEditor::HeightText(Tile(sample::kStartTileX, sample::kStartTileY).floorHeight));
    // The check above compares HeightText with itself, so these two fix the format: half of
    // floorHeight, with a decimal only when the height is odd.
    EXPECT_EQ(IngameEditor::HeightText(15), "7.5");
    EXPECT_EQ(IngameEditor::HeightText(14), "7");
}

// In editor mode the map's marker stands on the editor's selected tile, in the editor's map view as on the map.
TEST_F(EditorOnSample, theMapsMarkerFollowsTheSelectedTile) {
    // Returns a copy of the pixels, so the first picture keeps its contents when the map is drawn
    // again. If the texture is of another kind the result is empty and the size check below fails
    // before any pixel is read.
    const auto picture = [&] {
        auto image = std::dynamic_pointer_cast<engine::Texture2D>(editor->TileMapView->texture());
        return image ? image->GetPixels32() : std::vector<engine::Color32>{};
    };
    // No frame is run between selecting and reading, so SelectTile has to redraw the picture
    // itself.
    editor->SelectTile(10, 50);
    const std::vector<engine::Color32> first = picture();
    editor->SelectTile(40, 10);
    const std::vector<engine::Color32> second = picture();
    ASSERT_EQ(first.size(), 256u * 256u);
    ASSERT_EQ(second.size(), first.size());
    // The picture gives each of the 64 tiles 4 x 4 pixels, with y counted from the bottom. Tile
    // (10, 50) therefore starts at pixel (40, 200) and tile (40, 10) at (160, 40). One differing
    // pixel in the block is enough.
    const auto differs = [&](int left, int bottom) {
        for (int y = bottom; y < bottom + 4; ++y) {
            for (int x = left; x < left + 4; ++x) {
                const engine::Color32 a = first[static_cast<size_t>(y * 256 + x)];
                const engine::Color32 b = second[static_cast<size_t>(y * 256 + x)];
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(differs(40, 200)) << "the marker left tile (10, 50)";
    EXPECT_TRUE(differs(160, 40)) << "and stands on tile (40, 10)";
    EXPECT_FALSE(differs(100, 100)) << "the rest of the map stays";
}

// The single-tile step's painting of the neighbours: which sides take the new wall texture, and which tiles are
// marked for the rebuild.
TEST_F(EditorOnSample, theSingleTileStepPaintsTheNeighboursThatFaceTheTile) {
    struct Case {
        const char* what;
        int middle, around;
        bool followMe;
        int wall;
        int ownSides;      // the middle's North after the step
        int facing;        // the north neighbour's South after the step
        int neighbourWall; // the north neighbour's wallTexture after the step
        bool marked;       // the eight around are marked
    };
    // An open tile keeps its own sides at 1 while the open neighbours' sides facing it take 7; a
    // solid tile takes 7 on its own sides too. Solid neighbours stay as they are unless follow me
    // is on, which also gives them 7 as their wallTexture. A texture of -1, or the one already
    // there, leaves the neighbours alone.
    const Case cases[] = {
        {"open among open", 1, 1, false, 7, 1, 7, 1, true},
        {"solid among open", 0, 1, false, 7, 7, 7, 1, true},
        {"the same texture", 1, 1, false, 1, 1, 1, 1, false},
        {"no texture", 1, 1, false, -1, 1, 1, 1, false},
        {"open among solid", 1, 0, false, 7, 1, 1, 1, false},
        {"open among solid, follow me", 1, 0, true, 7, 1, 7, 7, true},
    };
    constexpr int x = 40, y = 40;
    for (const Case& c : cases) {
        // Lays the block afresh for each case, so no paint or mark carries over from the one
        // before.
        Block(x, y, c.middle, c.around);
        IngameEditor::FollowMeMode = c.followMe;
        // The arguments after the position are type, floor texture, wall texture and height, and
        // -1 leaves that property unchanged. Here only the wall varies.
        IngameEditor::UpdateTile(x, y, -1, -1, c.wall, -1);
        const TileInfo& t = Tile(x, y);
        EXPECT_TRUE(t.NeedsReRender) << c.what;
        EXPECT_EQ(t.wallTexture, c.wall == -1 ? 1 : c.wall) << c.what;
        EXPECT_EQ(t.North, c.ownSides) << c.what;
        // North is y + 1 and east is x + 1, so the side facing the tile is South on the north
        // neighbour and West on the east one.
        EXPECT_EQ(Tile(x, y + 1).South, c.facing) << c.what;
        EXPECT_EQ(Tile(x, y - 1).North, c.facing) << c.what;
        EXPECT_EQ(Tile(x + 1, y).West, c.facing) << c.what;
        EXPECT_EQ(Tile(x - 1, y).East, c.facing) << c.what;
        EXPECT_EQ(Tile(x, y + 1).wallTexture, c.neighbourWall) << c.what;
        // A diagonal neighbour has no side facing the tile, yet it is marked along with the
        // others.
        EXPECT_EQ(Tile(x + 1, y + 1).NeedsReRender, c.marked) << c.what;
        EXPECT_EQ(Tile(x - 1, y).NeedsReRender, c.marked) << c.what;
    }
    // The mode is static and the last case leaves it on; the steps below would otherwise run with
    // follow me.
    IngameEditor::FollowMeMode = false;

    // The same texture still changes the tile's own type, height and floor.
    Block(x, y, 1, 1);
    // Wall texture 1 is what Block laid, so the neighbours stay unmarked although the height
    // changes. Height 5 is in steps and is stored as 10.
    IngameEditor::UpdateTile(x, y, 6, 3, 1, 5);
    EXPECT_EQ(Tile(x, y).tileType, 6);
    EXPECT_EQ(Tile(x, y).floorHeight, 10);
    EXPECT_EQ(Tile(x, y).floorTexture(), 3);
    EXPECT_EQ(Tile(x, y).voltanSteep, 2);
    EXPECT_FALSE(Tile(x, y + 1).NeedsReRender);

    // At the map's corner only the neighbours inside it change.
    Block(0, 0, 1, 1);
    IngameEditor::UpdateTile(0, 0, -1, -1, 9, -1);
    EXPECT_EQ(Tile(0, 1).South, 9);
    EXPECT_EQ(Tile(1, 0).West, 9);
    EXPECT_TRUE(Tile(1, 1).NeedsReRender);
}

// Apply over a range: fills, diagonals and stairs, from the selected tile by the signed range.
TEST_F(EditorOnSample, applyOverARangeFillsDrawsDiagonalsAndBuildsStairs) {
    // Makes the whole map solid at height 0, so that a later count of a type finds only what the
    // last Apply drew. VisibleFaces is left as it was.
    const auto clear = [&] {
        for (int x = 0; x <= 63; ++x) {
            for (int y = 0; y <= 63; ++y) {
                Tile(x, y).tileType = 0;
                Tile(x, y).floorHeight = 0;
            }
        }
    };
    // Lists the tiles by x and then by y; comparisons with a written-out list depend on that
    // order.
    const auto typed = [&](int type) {
        std::vector<std::pair<int, int>> tiles;
        for (int x = 0; x <= 63; ++x) {
            for (int y = 0; y <= 63; ++y) {
                if (Tile(x, y).tileType == type) {
                    tiles.emplace_back(x, y);
                }
            }
        }
        return tiles;
    };
    IngameEditor::TileX = 20;
    IngameEditor::TileY = 20;

    clear();
    Say(1, 2, 3, "4", "-2", "1");
    editor->UpdateTile();
    // A range of -2 covers three columns and a range of 1 covers two rows, which makes six tiles.
    EXPECT_EQ(typed(1).size(), 6u) << "x 18 to 20, y 20 to 21";
    EXPECT_EQ(Tile(18, 21).floorHeight, 8);
    EXPECT_TRUE(Tile(18, 21).VisibleFaces[TileMap::vTOP]);

    Say(0, 2, 3, "4", "1", "0");
    editor->UpdateTile();
    EXPECT_EQ(Tile(21, 20).tileType, 0);
    EXPECT_FALSE(Tile(21, 20).VisibleFaces[TileMap::vTOP]) << "a solid fill hides the top faces";

    clear();
    Say(2, 0, 0, "1", "5", "-3");
    editor->UpdateTile();
    // The range spans x 20 to 25 and y 17 to 20. The diagonal starts at its lowest corner, (20,
    // 17), and ends when the rows run out, after four tiles.
    EXPECT_EQ(typed(2), (std::vector<std::pair<int, int>>{{20, 17}, {21, 18}, {22, 19}, {23, 20}}));
    clear();
    Say(3, 0, 0, "1", "-5", "3");
    editor->UpdateTile();
    // The columns 15 to 20 set the length here: six tiles, going up one row for each column
    // westwards and ending at y 25, although the range's rows stop at 23.
    EXPECT_EQ(typed(3).size(), 6u);
    EXPECT_EQ(Tile(20, 20).tileType, 3) << "the other diagonal starts at the far column";
    EXPECT_EQ(Tile(15, 25).tileType, 3);

    struct Stairs {
        const char* what;
        int type;
        std::string height, rx, ry;
        bool lockHeight;
        std::vector<std::pair<int, int>> at; // (x or y, height in steps) along the stairs
        size_t tiles;
    };
    // The typed height belongs to the selected tile, wherever the stairs begin. Rising from 5 over
    // y 17 to 20 thus starts at 2. Stairs end at step 15: from 14 the third tile would need 16 and
    // is not built. With the height locked the typed 9 plays no part: row 20 gets no stair and
    // rows 21 and 22 get 0 and 1, as counting up from -1 would give.
    const Stairs stairs[] = {
        {"rising north", 6, "14", "0", "2", false, {{20, 14}, {21, 15}}, 2},
        {"rising north, from the far end", 6, "5", "0", "-3", false, {{17, 2}, {20, 5}}, 4},
        {"falling north, from the far end", 7, "5", "1", "-3", false, {{17, 8}, {20, 5}}, 8},
        {"rising east, two rows", 8, "0", "3", "1", false, {{20, 0}, {23, 3}}, 8},
        {"falling east, from the far end", 9, "2", "-4", "0", false, {{16, 6}, {20, 2}}, 5},
        {"rising north, height locked", 6, "9", "0", "2", true, {{21, 0}, {22, 1}}, 2},
    };
    for (const Stairs& s : stairs) {
        clear();
        editor->LockTileHeight->isOn(s.lockHeight);
        Say(s.type, 0, 0, s.height, s.rx, s.ry);
        editor->UpdateTile();
        EXPECT_EQ(typed(s.type).size(), s.tiles) << s.what;
        for (const auto& [along, step] : s.at) {
            // Types 6 and 7 run along y, so they are looked up in column 20; types 8 and 9 run
            // along x and are looked up in row 20.
            const bool north = s.type == 6 || s.type == 7;
            const TileInfo& t = north ? Tile(20, along) : Tile(along, 20);
            EXPECT_EQ(t.tileType, s.type) << s.what << " at " << along;
            EXPECT_EQ(t.floorHeight, step * 2) << s.what << " at " << along;
        }
    }
    // The last case leaves the lock on, and the fill below is meant to run without it.
    editor->LockTileHeight->isOn(false);

    // Tiles past the map's edge are skipped.
    clear();
    IngameEditor::TileX = 62;
    Say(1, 0, 0, "0", "3", "0");
    editor->UpdateTile();
    // From x 62 a range of 3 would reach 65; only 62 and 63 are on the map.
    EXPECT_EQ(typed(1).size(), 2u);
}

TEST_F(EditorOnSample, aHeightThatIsNotAWholeNumberLeavesTheHeightAsItIs) {
    IngameEditor::TileX = sample::kStartTileX;
    IngameEditor::TileY = sample::kStartTileY;
    // An odd height cannot be typed as a whole number of steps. Applying the panel with "7.5"
    // still in the field must leave 15 as it is and not round it to 14 or 16.
    Tile(IngameEditor::TileX, IngameEditor::TileY).floorHeight = 15;
    editor->RefreshTileInfo();
    EXPECT_EQ(editor->TileHeightDetails->text(), "7.5");
    editor->UpdateTile();
    EXPECT_EQ(Tile(IngameEditor::TileX, IngameEditor::TileY).floorHeight, 15);
    Text(editor->TileHeightDetails, "x");
    editor->UpdateTile();
    EXPECT_EQ(Tile(IngameEditor::TileX, IngameEditor::TileY).floorHeight, 15);
    Text(editor->TileHeightDetails, "3");
    editor->UpdateTile();
    EXPECT_EQ(Tile(IngameEditor::TileX, IngameEditor::TileY).floorHeight, 6);
}

TEST_F(EditorOnSample, theTileStepsWrapAtTheMapsEdge) {
    IngameEditor::TileX = 0;
    IngameEditor::TileY = 63;
    editor->ChangeTileX(-1);
    editor->ChangeTileY(1);
    EXPECT_EQ(IngameEditor::TileX, 63);
    EXPECT_EQ(IngameEditor::TileY, 0);
    EXPECT_EQ(editor->TileDetails->text(), "X=63 Y=0");
    editor->ChangeTileX(1);
    EXPECT_EQ(IngameEditor::TileX, 0);
}

TEST_F(EditorOnSample, theObjectPanelStoresEachFieldThroughItsMask) {
    const int index = FreeStaticRecord();
    ASSERT_GT(index, 255);
    editor->SwitchPanel(1);
    ASSERT_EQ(editor->ObjectSelect->options.size(), world->objectList[0]->objInfo.size());
    // Setting the value this way, unlike SetValueWithoutNotify, runs the dropdown's handler, which
    // points currObj at the record. The list has one option per record, so the option's number is
    // the record's index.
    editor->ObjectSelect->value(index);
    ASSERT_NE(editor->currObj, nullptr);
    ObjectLoaderInfo& r = *editor->currObj;
    EXPECT_FALSE(editor->MobileObjectDetailsPanel->activeSelf()) << "no creature fields above 255";
    Text(editor->ObjectFlagValue, "15");
    Text(editor->ObjectQuality, "70");
    Text(editor->ObjectOwner, "x");
    Text(editor->ObjectNext, "12");
    Text(editor->ObjectTileX, "-1");
    Text(editor->npc_hp, "40");
    // These three are noted before applying, since the texts typed for them must not reach the
    // record.
    const int owner = r.owner;
    const int next = r.next;
    const int hp = r.npc_hp;
    editor->ObjectEditorApplyChanges();
    // Only the low bits are kept: 15 in three bits is 7, and 70 in six bits is 6. The flags field
    // is then rewritten with the stored value.
    EXPECT_EQ(r.flags, 7);
    EXPECT_EQ(editor->ObjectFlagValue->text(), "7");
    EXPECT_EQ(r.quality, 6);
    EXPECT_EQ(r.owner, owner) << "text that is not a number leaves the value";
    EXPECT_EQ(r.next, next) << "next is stored for locks and use triggers only";
    EXPECT_EQ(editor->ObjectNext->text(), "12");
    EXPECT_EQ(r.npc_hp, hp);
    // A tile outside 0 to 63 is stored as 99, which stands for "not on the map".
    EXPECT_EQ(r.ObjectTileX, 99);
    EXPECT_FALSE(r.instance) << "a record off the map with no object is not made again";
    EXPECT_EQ(r.InUseFlag, 0);

    // A lock stores next; a tile inside the map makes the object.
    for (int id = 0; id < ObjectMasters::RowCount && r.GetItemType() != ObjectInteraction::LOCK; ++id) {
        // The item type follows from item_id, so the ids are tried in turn until the record counts
        // as a lock. The assertion after the loop catches a table that has none.
        r.item_id = id;
    }
    ASSERT_EQ(r.GetItemType(), ObjectInteraction::LOCK);
    // item_id was changed without the panel, so the panel is read again from the record. This
    // comes before the typing below, which it could otherwise overwrite.
    editor->RefreshObjectInfo();
    Text(editor->ObjectNext, "1030");
    Text(editor->ObjectTileX, "64");
    editor->ObjectEditorApplyChanges();
    // 1030 keeps its low ten bits, which leaves 6. Tile 64 is the first one past the edge and
    // gives 99 again.
    EXPECT_EQ(r.next, 6);
    EXPECT_EQ(r.ObjectTileX, 99);

    // A creature record shows and stores its creature fields.
    editor->ObjectSelect->value(5);
    EXPECT_TRUE(editor->MobileObjectDetailsPanel->activeSelf());
    Text(editor->npc_talkedto, "3");
    Text(editor->npc_attitude, "2");
    editor->npc_goal->SetValueWithoutNotify(5);
    editor->ObjectEditorApplyChanges();
    // Read from the list, because r still refers to the lock's record and not to the one now
    // selected.
    const ObjectLoaderInfo& creature = world->objectList[0]->objInfo[5];
    // The field holds a single bit, so 3 is stored as 1.
    EXPECT_EQ(creature.npc_talkedto, 1);
    EXPECT_EQ(creature.npc_attitude, 2);
    EXPECT_EQ(creature.npc_goal, 5);
}

TEST_F(EditorOnSample, theLevelChangeTakesTheWorldsLevelSlotsOnly) {
    const int slots = static_cast<int>(world->Tilemaps.size());
    ASSERT_EQ(slots, sample::kLevelCount);
    // Slots count from 0, so their number is the first invalid level.
    Text(editor->LevelNoToLoad, std::to_string(slots));
    editor->ChangeLevel();
    EXPECT_EQ(world->LevelNo, 0);
    EXPECT_NE(LastMessage().find("Invalid Level No"), std::string::npos);
    Text(editor->LevelNoToLoad, "-1");
    editor->ChangeLevel();
    EXPECT_EQ(world->LevelNo, 0);
    Text(editor->LevelNoToLoad, "one");
    editor->ChangeLevel();
    EXPECT_EQ(world->LevelNo, 0);
    // Counts the refusals in the whole scroll. Earlier ones are still in the text, so a valid
    // level shows as an unchanged count and not as a missing message.
    const auto refusals = [&] {
        const std::string text = LastMessage();
        int n = 0;
        for (size_t at = text.find("Invalid Level No"); at != std::string::npos;
             at = text.find("Invalid Level No", at + 1)) {
            ++n;
        }
        return n;
    };
    const int before = refusals();
    Text(editor->LevelNoToLoad, std::to_string(slots - 1));
    editor->ChangeLevel();
    EXPECT_EQ(refusals(), before) << "the last slot's number is valid (the sample's archive leaves it empty)";
    Text(editor->LevelNoToLoad, "1");
    editor->ChangeLevel();
    EXPECT_EQ(world->LevelNo, 1);
    EXPECT_EQ(editor->LevelDetails->text(), "Level + 1");
    EXPECT_EQ(editor->WallTextureSelect->options.size(), 48u) << "the lists are made again for the level";
}

TEST_F(EditorOnSample, aFloorEntryOfGK1CountsItsOptionsFrom210) {
    TextureMapButton* floor = nullptr;
    for (engine::Transform* child : editor->FloorTextureMapDisplay->transform().children()) {
        floor = child->sceneObject().GetComponent<TextureMapButton>();
        // The first child is enough: it is the first floor entry, number 48 of the texture map.
        break;
    }
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->MapIndex, 48);
    {
        const auto picture = std::dynamic_pointer_cast<engine::Texture2D>(floor->img->texture());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixel32(picture->width() / 2, picture->height() / 2).a, 255) << "the entry's picture shows";
    }
    // The floor list starts at texture 210, so 215 is option 5, and choosing option 7 below gives
    // 217.
    floor->TextureIndex = 215;
    floor->OnClick();
    EXPECT_EQ(editor->FloorTextureMapSelect->value(), 5);
    EXPECT_TRUE(editor->FloorTextureMapSelect->sceneObject().activeSelf());
    EXPECT_FALSE(editor->WallTextureMapSelect->sceneObject().activeSelf());
    editor->FloorTextureMapSelect->SetValueWithoutNotify(7);
    // AcceptChange is static and is given no button, so the click above has to come first to say
    // which entry is being changed.
    TextureMapButton::AcceptChange();
    EXPECT_EQ(map->texture_map[48], 217);
    EXPECT_EQ(floor->TextureIndex, 217);
    EXPECT_TRUE(GameWorldController::FullReRender);
    Frames(1);
    EXPECT_FALSE(GameWorldController::WorldReRenderPending) << "the level is rebuilt after the frame";
}

TEST_F(EditorOnSample, teleportGoesToTheSelectedTileOrTheShownObjectsTile) {
    GKCharacter& player = *GKCharacter::Instance;
    IngameEditor::TileX = 30;
    IngameEditor::TileY = 3;
    editor->Teleport();
    // A tile is 1.2 wide and the player lands in its middle: 30 * 1.2 + 0.6 = 36.6. The height is
    // the floor's, at 0.15 a unit, plus 0.3.
    EXPECT_NEAR(player.transform().position().x, 30 * 1.2f + 0.6f, 1e-4f);
    EXPECT_NEAR(player.transform().position().y, map->GetFloorHeight(30, 3) * 0.15f + 0.3f, 1e-4f);
    EXPECT_NEAR(player.transform().position().z, 3 * 1.2f + 0.6f, 1e-4f);

    const int index = FreeStaticRecord();
    editor->SwitchPanel(1);
    editor->ObjectSelect->value(index);
    // Written straight into the record without applying, because Teleport reads the record. With
    // 99 it falls back to the selected tile, here column 33.
    editor->currObj->ObjectTileX = 99;
    editor->currObj->ObjectTileY = 99;
    IngameEditor::TileX = 33;
    editor->Teleport();
    EXPECT_NEAR(player.transform().position().x, 33 * 1.2f + 0.6f, 1e-4f) << "a record in a container has no tile";
    editor->currObj->ObjectTileX = 31;
    editor->currObj->ObjectTileY = 5;
    editor->Teleport();
    EXPECT_NEAR(player.transform().position().x, 31 * 1.2f + 0.6f, 1e-4f);
    EXPECT_NEAR(player.transform().position().z, 5 * 1.2f + 0.6f, 1e-4f);
}

// Raise a tile, paint a wall and place an object, save, and find all three in the restored game.
TEST_F(EditorOnSample, editsOfLevelZeroAreSavedAndRestored) {
    constexpr int x = 31, y = 3;
    IngameEditor::TileX = x;
    IngameEditor::TileY = y;
    // Type and floor texture are locked, so the type 1 and floor 0 given to Say are not applied;
    // only the height and the wall are.
    editor->LockTileType->isOn(true);
    editor->LockFloorTextures->isOn(true);
    Say(1, 0, 5, "13");
    editor->UpdateTile();
    ASSERT_EQ(Tile(x, y).floorHeight, 26);
    ASSERT_EQ(Tile(x, y).wallTexture, 5);

    const int index = FreeStaticRecord();
    editor->SwitchPanel(1);
    editor->ObjectSelect->value(index);
    editor->ObjectItemIds->SetValueWithoutNotify(sample::kShieldItem);
    Text(editor->ObjectTileX, std::to_string(x + 1));
    Text(editor->ObjectTileY, std::to_string(y + 1));
    Text(editor->ObjectXPos, "3");
    Text(editor->ObjectYPos, "3");
    editor->ObjectEditorApplyChanges();
    ASSERT_TRUE(world->objectList[0]->objInfo[static_cast<size_t>(index)].instance);
    Frames(2);

    ASSERT_TRUE(SaveFolder::SaveToSlot(0, ""));
    // Slots count from 0 here but from 1 in ReadDesc, so both calls mean the same save.
    const std::string name = SaveFolder::ReadDesc(1);
    // Changed after saving, so that the 26 found below can only have come from the save.
    Tile(x, y).floorHeight = 2;
    ASSERT_TRUE(SaveFolder::RestoreFromSlot(0, name));
    Frames(2);
    // The restore may have put a new map in the slot, and Tile() reads through this pointer.
    map = world->Tilemaps[0].get();
    EXPECT_EQ(Tile(x, y).floorHeight, 26);
    EXPECT_EQ(Tile(x, y).wallTexture, 5);
    bool shield = false;
    // Follows the tile's chain of objects from its first index through each record's next until 0
    // ends it. The limit of 64 stops the loop should the chain run in a circle.
    for (int i = Tile(x + 1, y + 1).indexObjectList, n = 0; i != 0 && n < 64; ++n) {
        const ObjectLoaderInfo& rec = world->objectList[0]->objInfo[static_cast<size_t>(i)];
        shield = shield || rec.item_id == sample::kShieldItem;
        i = rec.next;
    }
    EXPECT_TRUE(shield) << "the placed shield lies on its tile";
}
