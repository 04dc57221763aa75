/*
 * Uses map pieces and carried maps and checks what reaches the automaps and the map panel. The
 * fixture fills automap 72 completely and gives it two notes, while the target is the automap of
 * level 4. Copied() empties that target, uses one piece whose link holds the sector bits, and
 * returns the tiles that arrived, so the tests can compare sets for different links. The last test
 * leaves the tiles aside and watches the panel's level number and the stopped clock.
 */
#include "objects/MapPiece.h"

#include "ObjectTestSupport.h"
#include "hud/AutoMap.h"
#include "hud/MapInteraction.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectServices.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

class MapPieceTest : public objects_test::ObjectTest {
protected:
    MapPieceTest() {
        world->AutoMaps.resize(80);
        for (auto& map : world->AutoMaps) {
            map = std::make_unique<AutoMap>();
        }
        // Source automap 72 shows every tile.
        AutoMap& source = *world->AutoMaps[72];
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                // Copied() counts a target tile only when its display type is 3, so this value
                // marks a tile as having come from here.
                source.Tiles[x][y] = {3, 1};
            }
        }
        // One note lies in the centre and one to the east, so a piece for a single sector must
        // bring exactly one of them.
        source.MapNotes.emplace_back(100, 100, "centre");
        source.MapNotes.emplace_back(190, 110, "east");
        Row(315, OI::MAPPIECE, true, true, 0, 1, "a_map_piece");
        String(1, 9, "s9");
    }

    // The tiles of level 4's automap that a piece of `link` fills.
    std::set<std::pair<int, int>> Copied(int link) {
        *world->AutoMaps[4] = AutoMap();
        ObjectLoaderInfo& rec = Record(300, 315);
        rec.link = static_cast<int16_t>(link);
        rec.quality = 2; // source automap 72
        rec.owner = 5;   // target level 4
        OI& piece = Make<MapPiece>(300, inventoryMarker);
        EXPECT_TRUE(piece.Use());
        std::set<std::pair<int, int>> tiles;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                if (world->AutoMaps[4]->Tiles[x][y].DisplayType == 3) {
                    tiles.insert({x, y});
                }
            }
        }
        // Destruction waits for the end of the frame, so a frame has to run before the next call
        // builds another piece on record 300.
        engine::Destroy(piece.sceneObject());
        Frames(1);
        return tiles;
    }
};

TEST_F(MapPieceTest, sectorBitsCopyTheirShareOfTheMapOnce) {
    const auto centre = Copied(1);
    // Tiles 24 to 40 inclusive are 17 values on each axis, 289 tiles in all.
    EXPECT_EQ(centre.size(), 17u * 17u) << "tiles 24 to 40 on both axes";
    EXPECT_TRUE(centre.count({24, 40}) && centre.count({31, 31}) && !centre.count({23, 31}));

    const auto east = Copied(2);
    // Seen from the middle of the map this tile is far along x and only a little along y, a small
    // angle. The swapped tile (35, 60) lies close to 90 degrees and so outside the sector.
    EXPECT_TRUE(east.count({60, 35})) << "outside the square, below 45 degrees";
    EXPECT_FALSE(east.count({31, 31})) << "angle 0 but inside the square";
    EXPECT_FALSE(east.count({35, 60}));

    // 600 is 512 + 64 + 16 + 8. Read as sector bits alone it would select only bits 3, 4 and 6, so
    // getting all 4096 tiles shows that 512 overrides them.
    EXPECT_EQ(Copied(600).size(), 64u * 64u) << "a link of 512 or more is the whole map";
    EXPECT_TRUE(Copied(0).empty());
}

TEST_F(MapPieceTest, theSectorsOfBitsFiveAndSixOverlapAndNotesFollowTheirSector) {
    const MapPiece& test = *Make<MapPiece>(301).sceneObject().GetComponent<MapPiece>();
    struct Case {
        float angle;
        int bits;
        bool inside;
    };
    // An angle of 250 matches both bit 5 and bit 6. The angle -110 is the same direction, 360
    // less, and must match alike. Bit 7 takes 359 but not 318, so the sectors are not plain slices
    // of 45 degrees.
    const Case cases[] = {
        {250.0f, 1 << 5, true},  {250.0f, 1 << 6, true}, {200.0f, 1 << 5, false}, {-110.0f, 1 << 5, true},
        {318.0f, 1 << 7, false}, {318.0f, 1 << 8, true}, {359.0f, 1 << 7, true},  {44.9f, 1 << 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test.TestAngleAgainstBitField(c.angle, c.bits, 60, 60), c.inside) << c.angle << " " << c.bits;
    }
    // The same angle and bit matched at tile (60, 60), so here the tile's place alone decides.
    EXPECT_FALSE(test.TestAngleAgainstBitField(250.0f, 1 << 5, 30, 30)) << "inside the centre square";

    Copied(2);
    ASSERT_EQ(world->AutoMaps[4]->MapNotes.size(), 1u);
    EXPECT_EQ(world->AutoMaps[4]->MapNotes[0].NoteText, "east");
}

TEST_F(MapPieceTest, aCopiedPieceAndACarriedMapOpenTheMapAndOneInTheWorldDoesNothing) {
    Scene().CreateObject("MapPanel").AddComponent<MapInteraction>();
    MapInteraction::MapNo = -1;
    ObjectLoaderInfo& rec = Record(300, 315);
    rec.link = 512 + 256; // the sector bits already cleared
    rec.owner = 5;
    OI& piece = Make<MapPiece>(300, inventoryMarker);
    EXPECT_TRUE(piece.Use());
    EXPECT_EQ(MapInteraction::MapNo, 4) << "the panel shows the piece's level";
    EXPECT_TRUE(WindowDetect::InMap);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // The time scale is global, so it is set back before more objects are made and used.
    engine::Time::timeScale = 1.0f;

    Row(28, OI::MAP, true, true, 0, 1, "a_map");
    Record(301, 28);
    EXPECT_FALSE(Make<Map>(301).Use()) << "a map lying in the world";
    Record(302, 28);
    // The panel still holds level 4 from the piece, so a 0 afterwards can only come from using the
    // carried map.
    world->LevelNo = 0;
    EXPECT_TRUE(Make<Map>(302, inventoryMarker).Use());
    EXPECT_EQ(MapInteraction::MapNo, 0) << "a carried map shows the current level";
    engine::Time::timeScale = 1.0f;
}

} // namespace
