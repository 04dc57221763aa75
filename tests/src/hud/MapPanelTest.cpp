// The map picture drawn from chosen tiles, and the map panel of the sample game's HUD: paging, the label, notes
// written, completed and erased, the player's marker, and the picture of level 0 after walking it.
#include "hud/MapInteraction.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GRLoader.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/MapNoteId.h"
#include "hud/MapWorldSelect.h"
#include "hud/WindowDetect.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace Hollowmark;

namespace {

bool SameColour(engine::Color32 a, engine::Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool In(std::span<const engine::Color32> set, engine::Color32 c) {
    return std::any_of(set.begin(), set.end(), [&](engine::Color32 s) { return SameColour(s, c); });
}
bool Clear(engine::Color32 c) {
    return c.a == 0;
}

} // namespace

TEST(MapPicture, drawsTilesLinesAndMarksPixelForPixelWithLaterPassesWinning) {
    GKClass::_RES = GKClass::GAME_GK1;
    AutoMap map;
    // An open tile with open tiles south, west and east, and nothing seen north.
    for (const auto& [x, y] : {std::pair{10, 10}, {10, 9}, {9, 10}, {11, 10}}) {
        map.MarkTile(x, y, AutoMap::TILE_OPEN, AutoMap::DisplayTypeClear);
    }
    map.MarkTile(20, 20, AutoMap::TILE_DIAG_SE, AutoMap::DisplayTypeClear); // alone
    // A door between open tiles east and west.
    for (const auto& [x, y] : {std::pair{29, 30}, {30, 30}, {31, 30}}) {
        map.MarkTile(x, y, AutoMap::TILE_OPEN, AutoMap::DisplayTypeClear);
    }
    map.MarkTileDisplayType(30, 30, AutoMap::DisplayTypeDoorGK1);
    map.MarkTile(40, 40, AutoMap::TILE_OPEN, AutoMap::DisplayTypeWaterGK1);
    map.MarkTile(42, 40, AutoMap::TILE_OPEN, AutoMap::DisplayTypeStairGK1); // in GK1 also the ice code
    map.MarkTile(44, 40, AutoMap::TILE_OPEN, AutoMap::DisplayTypeBridge1GK1);
    map.MarkTile(46, 40, AutoMap::TILE_VALLEY_NE, AutoMap::DisplayTypeClear); // above 9: background
    map.MarkTile(63, 5, AutoMap::TILE_DIAG_SE, AutoMap::DisplayTypeClear);    // its fifth pixels fall off the map
    const auto picture = map.TileMapImage();
    ASSERT_EQ(picture->width(), 256);
    ASSERT_EQ(picture->height(), 256);
    EXPECT_EQ(picture->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(picture->wrapMode, engine::WrapMode::Clamp);
    auto at = [&](int x, int y) { return picture->GetPixel32(x, y); };

    for (int i = 40; i < 44; ++i) {
        EXPECT_TRUE(In(AutoMap::BorderColour, at(i, 44))) << "the north line on row 4y + 4, column " << i;
        EXPECT_TRUE(In(AutoMap::OpenTileColour, at(i, 43))) << "the tile's own top row, column " << i;
        EXPECT_TRUE(In(AutoMap::OpenTileColour, at(i, 40))) << "no line towards the open tile south";
        EXPECT_TRUE(Clear(at(i, 45))) << "the unseen neighbour's block above its first row";
    }
    EXPECT_TRUE(In(AutoMap::OpenTileColour, at(40, 41))) << "no line towards the open tile west";

    // The diagonal tile: its south-east half open, the diagonal and the open half's south side in the border
    // colours; its east side is covered by the unseen east tile's background, drawn later in the same pass.
    EXPECT_TRUE(In(AutoMap::OpenTileColour, at(83, 81)));
    EXPECT_TRUE(Clear(at(81, 83))) << "the solid half";
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(In(AutoMap::BorderColour, at(80 + i, 80 + i))) << "diagonal pixel " << i;
    }
    EXPECT_TRUE(Clear(at(84, 84))) << "the fifth lies under the north-east tile's background, drawn later";
    for (int i = 80; i < 84; ++i) {
        EXPECT_TRUE(In(AutoMap::BorderColour, at(i, 80))) << "the south line, column " << i;
    }
    EXPECT_TRUE(Clear(at(84, 81))) << "the east line lies under the east tile's background";

    // The door's vertical mark in its middle column, nothing beside it but the south line of row 120.
    for (int j = 120; j < 124; ++j) {
        EXPECT_TRUE(In(AutoMap::BorderColour, at(122, j))) << "door mark row " << j;
    }
    for (int j = 121; j < 124; ++j) {
        EXPECT_TRUE(In(AutoMap::OpenTileColour, at(121, j)));
        EXPECT_TRUE(In(AutoMap::OpenTileColour, at(123, j)));
    }

    EXPECT_TRUE(In(AutoMap::WaterTileColour, at(161, 161)));
    EXPECT_TRUE(In(AutoMap::StairsTileColour, at(169, 161))) << "GK1's code 12 is stairs before ice";
    EXPECT_TRUE(In(AutoMap::BridgeTileColour, at(177, 161)));
    EXPECT_TRUE(Clear(at(185, 161)));
    EXPECT_TRUE(In(AutoMap::OpenTileColour, at(255, 22))) << "the last column of the map";
    EXPECT_TRUE(Clear(at(0, 0))) << "no marker without play";
}

TEST(MapPicture, theDeveloperReportListsDisplayTypesFromTheNorthRow) {
    AutoMap map;
    map.MarkTile(0, 63, AutoMap::TILE_OPEN, 4);
    map.MarkTile(63, 0, AutoMap::TILE_OPEN, 12);
    const std::string report = map.DisplayTypeReport();
    ASSERT_EQ(std::count(report.begin(), report.end(), '\n'), 64);
    EXPECT_EQ(report.substr(0, 4), "4,0,");
    EXPECT_EQ(report.substr(report.size() - 5), ",12,\n");
}

namespace {

// The sample game in play on level 0, the map panel built by the HUD.
class MapPanel : public EngineTest {
protected:
    void SetUp() override {
        world = testing_support::PlaySampleLevel0(Engine(), HM_SAMPLE_GAME_DIR);
        ASSERT_NE(world, nullptr);
        hud = GKHUD::instance;
        panel = MapInteraction::instance;
        ASSERT_TRUE(hud && panel);
        hud->RefreshPanels(GKHUD::HUD_MODE_MAP);
        engine::ui::Canvas::UpdateAll(800, 600);
    }

    // A press at a point of the panel, in its own units from its centre.
    void PressAt(glm::vec2 local) {
        engine::ui::PointerEventData press;
        press.pressPosition = panel->GetComponent<engine::ui::RectTransform>()->LocalPointToScreenPoint(local);
        press.position = press.pressPosition;
        panel->OnClick(press);
    }
    std::vector<engine::SceneObject*> NoteLabels() const {
        std::vector<engine::SceneObject*> labels;
        for (engine::Transform* child : panel->_mapNotesParent->transform().children()) {
            engine::SceneObject& o = child->sceneObject();
            if (!o.pendingDestroy() && o.name().starts_with("_Map")) {
                labels.push_back(&o);
            }
        }
        return labels;
    }
    static glm::vec2 PlaceOf(const engine::SceneObject& label) {
        return label.GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    }

    GameWorldController* world = nullptr;
    GKHUD* hud = nullptr;
    MapInteraction* panel = nullptr;
};

} // namespace

TEST_F(MapPanel, pagesWithinEachGamesWorldsAndLabelsTheLevel) {
    const auto* blank = dynamic_cast<const engine::Texture2D*>(hud->mapBackground->texture().get());
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->GetPixel32(100, 100).a, 255) << "the blank map is drawn opaque";
    MapInteraction::UpdateMap(3);
    EXPECT_EQ(hud->LevelNoDisplay->text(), "4 Velmora (3)");
    EXPECT_TRUE(WindowDetect::InMap);

    struct Case {
        const char* game;
        size_t levels;
        int from;
        bool up; // else down
        int to;
    };
    const Case cases[] = {
        {"GK1", 9, 0, true, 0},   {"GK1", 9, 8, false, 8},  {"GK1", 9, 4, false, 5},  {"GK0", 1, 0, true, 0},
        {"GK0", 1, 0, false, 0},  {"GK2", 80, 47, false, 47}, {"GK2", 80, 40, true, 40}, {"GK2", 80, 41, true, 40},
        {"GK2", 80, 4, false, 4}, {"GK2", 80, 8, false, 9},  {"GK2", 80, 17, false, 17},
    };
    for (const Case& c : cases) {
        GKClass::_RES = c.game;
        GKEBase::_RES = c.game;
        world->AutoMaps.resize(c.levels);
        for (auto& map : world->AutoMaps) {
            map = map ? std::move(map) : std::make_unique<AutoMap>();
        }
        MapInteraction::UpdateMap(c.from);
        c.up ? panel->MapUp() : panel->MapDown();
        EXPECT_EQ(MapInteraction::MapNo, c.to) << c.game << " from " << c.from << (c.up ? " up" : " down");
    }
    GKClass::_RES = GKEBase::_RES = "GK2";
    MapInteraction::UpdateMap(42);
    EXPECT_EQ(hud->LevelNoDisplay->text(), "3 Academy (42)");
    EXPECT_EQ(MapInteraction::MaxWorld(42), 47);

    // GK2's gems: the shown world's gem is lit, and a click on another shows that world's first level.
    for (const auto& gem : panel->MapSelectButtons) {
        ASSERT_TRUE(gem);
        gem->ButtonOn = engine::Texture2D::Create(2, 2);
        gem->ButtonOff = engine::Texture2D::Create(3, 3);
    }
    MapInteraction::UpdateMap(42);
    auto shows = [&](size_t gem) { return panel->MapSelectButtons[gem]->GetComponent<engine::ui::Image>()->texture(); };
    EXPECT_EQ(shows(5), panel->MapSelectButtons[5]->ButtonOn) << "Academy";
    EXPECT_EQ(shows(6), panel->MapSelectButtons[6]->ButtonOff);
    panel->MapSelectButtons[6]->OnClick();
    EXPECT_EQ(MapInteraction::MapNo, 48);
    EXPECT_EQ(panel->CurrentWorld, GameWorldController::Worlds::Tomb);
    EXPECT_EQ(shows(6), panel->MapSelectButtons[6]->ButtonOn);
    EXPECT_EQ(hud->LevelNoDisplay->text(), "1 Tomb (48)");
}

TEST_F(MapPanel, notesAreWrittenKeptWithinTheMapScreenRedrawnAndErased) {
    AutoMap& level0 = *world->AutoMaps[0];
    level0.MapNotes.clear();
    MapInteraction::UpdateMap(0);
    ASSERT_TRUE(NoteLabels().empty());
    ASSERT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);

    // A press at (10, 20) starts a label at (160, 16) with the writing quill; typing fills it.
    PressAt({10, 20});
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionWriting);
    EXPECT_EQ(hud->CursorIcon(), hud->MapQuillWriting);
    ASSERT_EQ(NoteLabels().size(), 1u);
    EXPECT_EQ(PlaceOf(*NoteLabels()[0]), glm::vec2(160, 16));
    ASSERT_TRUE(panel->MapNoteInput->isFocused());
    panel->MapNoteInput->OnTextInput("well ");
    EXPECT_EQ(panel->mapNoteCurrent->text(), "well ");
    // Return completes it: stored at (160, 116) as typed.
    panel->MapNoteInput->OnKey(engine::ui::UiKey::Return);
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);
    EXPECT_EQ(hud->CursorIcon(), hud->MapQuill);
    ASSERT_EQ(level0.MapNotes.size(), 1u);
    EXPECT_EQ(level0.MapNotes[0].NoteText, "well ");
    EXPECT_EQ(level0.MapNotes[0].PosX, 160);
    EXPECT_EQ(level0.MapNotes[0].PosY, 116);

    // A blank note is not kept; its label goes.
    PressAt({-50, 0});
    panel->MapNoteInput->OnTextInput("   ");
    PressAt({-50, 0}); // the next press ends the typing
    EXPECT_EQ(level0.MapNotes.size(), 1u);
    Frames(1, 0.02f);
    EXPECT_EQ(NoteLabels().size(), 1u);

    // At the bottom edge of the panel the note is held on the map screen, and its label shows it there.
    PressAt({-100, -99});
    panel->MapNoteInput->OnTextInput("low");
    panel->OnNoteComplete();
    ASSERT_EQ(level0.MapNotes.size(), 2u);
    EXPECT_EQ(level0.MapNotes[1].PosX, 50);
    EXPECT_EQ(level0.MapNotes[1].PosY, 0) << "-3 is held at 0";

    // Shown again, the notes come back where they were.
    MapInteraction::UpdateMap(0);
    Frames(1, 0.02f);
    std::vector<engine::SceneObject*> labels = NoteLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->name(), "_Map-Note Number 1") << "each new label goes to index 4, before the earlier";
    EXPECT_EQ(PlaceOf(*labels[1]), glm::vec2(160, 16));
    EXPECT_EQ(labels[1]->GetComponent<engine::ui::Text>()->text(), "well ");
    EXPECT_EQ(PlaceOf(*labels[0]), glm::vec2(50, -100));

    // Without the eraser a press on a label leaves it; with it the note and its label go.
    labels[1]->GetComponent<MapNoteId>()->OnClick();
    EXPECT_EQ(level0.MapNotes.size(), 2u);
    panel->ClickEraser();
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionDelete);
    EXPECT_EQ(hud->CursorIcon(), hud->MapEraser);
    labels[1]->GetComponent<MapNoteId>()->OnClick();
    ASSERT_EQ(level0.MapNotes.size(), 1u);
    EXPECT_EQ(level0.MapNotes[0].NoteText, "low");
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionDelete) << "the eraser stays";
    // A label whose note is already gone changes nothing.
    level0.MapNotes.clear();
    labels[0]->GetComponent<MapNoteId>()->OnClick();
    EXPECT_FALSE(labels[0]->pendingDestroy());
    // A press on the map puts the eraser down; the eraser button toggles it.
    PressAt({0, 0});
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);
    panel->ClickEraser();
    panel->ClickEraser();
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);
    EXPECT_EQ(hud->CursorIcon(), hud->MapQuill);

    // Closed while a note is typed, the panel keeps writing; shown again, the unfinished label is gone and the
    // next press ends the typing.
    PressAt({30, 30});
    panel->MapNoteInput->OnTextInput("half");
    panel->MapClose();
    EXPECT_EQ(hud->CursorIcon(), hud->CursorIconDefault);
    hud->RefreshPanels(GKHUD::HUD_MODE_MAP);
    MapInteraction::UpdateMap(0);
    Frames(1, 0.02f);
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionWriting);
    EXPECT_TRUE(NoteLabels().empty()) << "no notes are stored and the unfinished label is gone";
    PressAt({30, 30});
    EXPECT_EQ(MapInteraction::InteractionMode, MapInteraction::MapInteractionNormal);
}

TEST_F(MapPanel, onlyTheCurrentLevelsMapCarriesThePlayersMarker) {
    const auto marker = world->grCursors->LoadImageAt(18);
    ASSERT_TRUE(marker);
    const glm::vec3 p = GKCharacter::Instance->transform().position();
    const int left = static_cast<int>(p.x / 76.8f * 256.0f);
    const int bottom = static_cast<int>(p.z / 76.8f * 256.0f);
    const auto current = world->AutoMaps[0]->TileMapImage();
    for (int j = 0; j < marker->height(); ++j) {
        for (int i = 0; i < marker->width(); ++i) {
            EXPECT_TRUE(SameColour(current->GetPixel32(left + i, bottom + j), marker->GetPixel32(i, j)))
                << "marker pixel " << i << ", " << j;
        }
    }
    world->AutoMaps[1]->MarkTile(left / 4, bottom / 4, AutoMap::TILE_OPEN, 0);
    const auto other = world->AutoMaps[1]->TileMapImage();
    EXPECT_TRUE(In(AutoMap::OpenTileColour, other->GetPixel32(left + 1, bottom + 1))) << "no marker on level 1";
}

TEST_F(MapPanel, levelZeroAfterAWalkThroughItsRooms) {
    hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    WindowDetect::InMap = false;
    // Every third open tile, a frame each: tracking marks the tiles round the player.
    const TileMap& tiles = *world->Tilemaps[0];
    GKCharacter& player = *GKCharacter::Instance;
    for (int x = 1; x < 64; x += 3) {
        for (int y = 1; y < 64; y += 3) {
            const TileInfo& t = tiles.Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (t.tileType == 0) {
                continue;
            }
            player.transform().position({(x + 0.5f) * 1.2f, t.floorHeight * 0.15f + 1.0f, (y + 0.5f) * 1.2f});
            Frames(1, 0.02f);
        }
    }
    player.transform().position(world->StartPos);
    Frames(1, 0.02f);
    const AutoMap& level0 = *world->AutoMaps[0];
    EXPECT_NE(level0.Tiles[32][23].tileType, 0) << "the great hall is seen";
    EXPECT_NE(level0.Tiles[10][22].tileType, 0) << "the storeroom is seen";

    const auto picture = level0.TileMapImage();
    // The hall's pool in water colours, the start room in floor colours.
    EXPECT_TRUE(In(AutoMap::WaterTileColour, picture->GetPixel32(29 * 4 + 1, 20 * 4 + 1)));
    EXPECT_TRUE(In(AutoMap::OpenTileColour, picture->GetPixel32(30 * 4 + 1, 5 * 4 + 1)));
    // Kept over parchment, as the panel shows it.
    engine::Texture2D shown(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const engine::Color32 c = picture->GetPixel32(x, y);
            shown.SetPixel(x, y, c.a == 0 ? engine::Color32{196, 172, 124, 255} : c);
        }
    }
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/sample_game_level0_map.png";
    EXPECT_TRUE(engine::ImageFile::WritePng(path, shown)) << path;
}

TEST_F(MapPanel, withReportsOnEachDrawingListsTheDisplayTypesBesideTheDataFolder) {
    testing_support::TempDir dir;
    const std::string saved = engine::files::PersistentDataPath();
    engine::files::SetPersistentDataPath(dir.Path() + "data/");
    world->CreateReports = true;
    const AutoMap& level0 = *world->AutoMaps[0];
    level0.TileMapImage();
    engine::files::SetPersistentDataPath(saved);
    const auto text = engine::files::ReadAllText(dir.Path() + "_automap_0.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, level0.DisplayTypeReport());
}
