/*
 * Tests the generated sample game from its raw bytes up to its levels in the running game. The
 * first tests compare the generator's files with those on disk and need no scene. The
 * SampleGameStartUp tests set the game folder, build the scene and inspect what the loaders
 * produced, also searching the captured log for error texts. The SampleLevels tests start from a
 * scene that is already built, switch levels, and then read the current tile map and object list,
 * which belong to the level switched to last.
 */
#include "fixtures/SampleGame.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/BytLoader.h"
#include "core/CritLoader.h"
#include "core/CutsLoader.h"
#include "core/GKEBase.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "core/StringController.h"
#include "core/TextureLoader.h"
#include "core/WeaponsLoader.h"
#include "fixtures/SampleArt.h"
#include "fixtures/SampleLevels.h"
#include "geometry/TileContact.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

const std::string kSampleDir = HM_SAMPLE_GAME_DIR;

// A file that cannot be read gives an empty vector, so comparing it with a generated file that has
// content fails and names the path.
std::vector<uint8_t> SampleFile(const std::string& relative) {
    auto bytes = engine::files::ReadAllBytes(kSampleDir + relative);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

} // namespace

TEST(SampleGame, isTheSameBytesEveryRunAndTheBuildFolderHoldsThem) {
    // The generator runs twice in one process, so content that depends on state left by an earlier
    // call shows up as a difference before the disk is looked at.
    const auto first = fixtures::SampleGameFiles();
    const auto second = fixtures::SampleGameFiles();
    ASSERT_EQ(first, second);
    for (const auto& [path, bytes] : first) {
        EXPECT_EQ(SampleFile(path), bytes) << path << " of " << kSampleDir << " is not the generator's";
    }
}

TEST(SampleGame, writesItsFilesIntoAFolderThatDoesNotExistYet) {
    testing_support::TempDir temp;
    const std::string root = temp.Path() + "deeper/sample"; // no trailing "/"
    fixtures::WriteSampleGame(root);
    for (const auto& [path, bytes] : fixtures::SampleGameFiles()) {
        // The read result is compared without unpacking it. An empty result equals no byte vector,
        // so a missing file fails even if its expected content is empty.
        EXPECT_EQ(engine::files::ReadAllBytes(root + "/" + path), bytes) << path;
    }
    for (const char* folder : {"CRIT", "CUTS", "SOUND"}) {
        EXPECT_TRUE(engine::files::IsDirectory(root + "/" + folder)) << folder;
    }
}

TEST(SampleGame, namesObjectsWithTheirPluralsApart) {
    // A name with two forms has the singular before the "&" and the plural after it. A name
    // without a separate plural has no "&".
    const std::vector<std::pair<int, std::string>> cases{
        {5, "a_longsword"},
        {132, "a_box&boxes"},
        {177, "a_loaf_of_bread&loaves_of_bread"},
        {35, "leather_leggings&pairs_of_leather_leggings"},
        {85, "a_green_lizardman&green_lizardmen"},
        {89, "a_gray_lizardman_red_lizardmen"}, // halves that differ stay as they are
        {27, "an_odd_thing"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(sample::ObjectName(id), name) << id;
    }
}

namespace {

class SampleGameStartUp : public EngineTest {
protected:
    // The folder is set in the constructor, so it is in place before a test body builds the scene
    // that loads from it.
    SampleGameStartUp() { GameModel::CurrentModel().BasePath = kSampleDir; }
};

} // namespace

TEST_F(SampleGameStartUp, reachesTheTitleMenuWithEveryFileItReads) {
    // The capture has to exist before the scene is built, or messages logged while the files load
    // would be missed by the search at the end.
    testing_support::LogCapture log;
    GameScene::Build(Scene());
    Frames(1);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.AtMainMenu);

    ASSERT_NE(world.palLoader, nullptr);
    EXPECT_TRUE(world.palLoader->DataLoaded);
    // These are borrowed pointers: the world keeps ownership, and they stay valid while its
    // loaders are not replaced. The position in the array is the number printed when a set fails.
    const std::array<GRLoader*, 12> sets{world.ObjectArt.get(), world.SpellIcons.get(), world.DoorArt.get(),
                                         world.TmObjArt.get(),  world.TmFlatArt.get(),  world.TmAnimo.get(),
                                         world.armor_f.get(),   world.armor_m.get(),    world.grCursors.get(),
                                         world.grFlasks.get(),  world.grOptbtns.get(),  world.grCompass.get()};
    for (size_t k = 0; k < sets.size(); ++k) {
        ASSERT_NE(sets[k], nullptr);
        EXPECT_TRUE(sets[k]->DataLoaded) << "image set " << k;
        EXPECT_GT(sets[k]->NoOfImages, 0) << "image set " << k;
    }
    EXPECT_EQ(world.ObjectArt->NoOfImages, sample::kObjectImageCount);
    EXPECT_EQ(world.DoorArt->NoOfImages, 13);

    // Textures are read on first use: walls 0 to 209 of side 64, floors from 210 of side 32.
    for (const auto& [index, side] : std::vector<std::pair<int, int>>{{0, 64}, {209, 64}, {210, 32}, {259, 32}}) {
        const auto texture = world.texLoader->LoadImageAt(index);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), side) << index;
    }

    const StringController& strings = *StringController::instance;
    EXPECT_EQ(strings.GetString(1, StringController::str_you_see_), "You see ");
    // Object 5 is generated as "a_longsword", so this also checks that underscores come back as
    // blanks.
    EXPECT_EQ(strings.GetSimpleObjectNameGK(5), "a longsword");
    EXPECT_EQ(strings.GetTextureName(213), "water");
    EXPECT_EQ(strings.GetString(7, 17), "Gorrum");
    for (const sample::Message& m : sample::Messages()) {
        EXPECT_EQ(strings.GetString(1, m.number), m.text);
    }

    // One of these fragments anywhere in the log fails the test and prints the whole log, which
    // catches a load error that the checks above do not touch.
    for (const char* fault : {"File not found", "Unable to load", "lies outside", "past the end", "no image"}) {
        EXPECT_FALSE(log.Contains(fault)) << log.Joined();
    }
}

TEST_F(SampleGameStartUp, drawsEveryObjectSpriteDifferentlyAndOpaqueSomewhere) {
    GameScene::Build(Scene());
    Frames(1);
    GRLoader& art = *GameWorldController::instance->ObjectArt;
    // Holds the full pixel content of the sprites met so far. Inserting an equal one returns false
    // in `second`, which is how a repeat is found.
    std::set<std::vector<uint32_t>> seen;
    for (int id = 0; id < sample::kObjectImageCount; ++id) {
        const auto texture = art.LoadImageAt(id);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->width(), 16) << id;
        std::vector<uint32_t> pixels;
        int opaque = 0;
        for (const engine::Color32& c : texture->GetPixels32()) {
            // Packs a pixel into one number with red in the lowest byte and alpha in the highest:
            // (1, 2, 3, 255) becomes 0xFF030201. The channels are widened to unsigned 32 bits
            // first, because shifting a promoted int by 24 could reach its sign bit.
            pixels.push_back(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24);
            // Only full alpha counts here, so a sprite made of half-clear pixels would fail the
            // check for more than 8 opaque ones.
            opaque += c.a == 255 ? 1 : 0;
        }
        EXPECT_GT(opaque, 8) << "sprite " << id << " is all but clear";
        EXPECT_TRUE(seen.insert(pixels).second) << "sprite " << id << " repeats an earlier one";
    }
}

namespace {

// Counts pixels with any alpha above zero, so partly clear ones are included, unlike in the object
// sprite test.
int Opaque(const std::shared_ptr<engine::Texture2D>& texture) {
    const auto& pixels = texture->GetPixels32();
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](const engine::Color32& c) { return c.a > 0; }));
}

// The name becomes part of the file name, so it must differ between pictures or the later one
// replaces the earlier. Creature kind 6, sprite 12 ends up as "sample_game_critter6_12.png".
void Keep(const std::shared_ptr<engine::Texture2D>& texture, const std::string& name) {
    engine::ImageFile::WritePng(std::string(HM_TEST_OUTPUT_DIR) + "/sample_game_" + name + ".png", *texture);
}

} // namespace

TEST_F(SampleGameStartUp, showsItsPicturesCreaturesCutsceneAndWeaponFrames) {
    testing_support::LogCapture log;
    GameScene::Build(Scene());
    Frames(1);
    GameWorldController& world = *GameWorldController::instance;
    for (const int picture : {BytLoader::MAIN_BYT, BytLoader::BLNKMAP_BYT}) {
        const auto texture = world.bytloader->LoadImageAt(picture, true);
        ASSERT_EQ(texture->width(), 320);
        // All 64000 pixels must have some alpha; a single fully clear one fails.
        EXPECT_EQ(Opaque(texture), 320 * 200) << picture;
        Keep(texture, "bitmap" + std::to_string(picture));
    }

    // A humanoid (the goblins) and a beast (the rats): idle and walking in eight directions, attacks and death.
    for (const int kind : {6, 3}) {
        // The new set is stored in the world's slot for this kind, which owns it. The reference
        // taken next is valid until that slot is filled again.
        world.critsLoader[static_cast<size_t>(kind)] = std::make_unique<CritLoader>(kind);
        const CritLoader& set = *world.critsLoader[static_cast<size_t>(kind)];
        ASSERT_NE(set.critter, nullptr) << kind;
        const CritterAnimInfo& anim = set.critter->AnimInfo;
        for (int n = 0; n < 37; ++n) {
            ASSERT_NE(anim.animSprites[static_cast<size_t>(n)], nullptr) << kind << " sprite " << n;
            EXPECT_GT(Opaque(anim.animSprites[static_cast<size_t>(n)]->texture()), 20) << kind << " sprite " << n;
        }
        // An animation constant is not itself a row of the tables: TranslateAnimToIndex gives the
        // row shared by animName and animIndices.
        const int walkingFront = CritterInfo::TranslateAnimToIndex(CritterInfo::walking_front);
        EXPECT_EQ(anim.animName[static_cast<size_t>(walkingFront)], "walking_front");
        // Walking needs at least two sprites in a row, so the second entry must be the first plus
        // one.
        EXPECT_EQ(anim.animIndices[static_cast<size_t>(walkingFront)][1],
                  anim.animIndices[static_cast<size_t>(walkingFront)][0] + 1);
        for (const int attack : {CritterInfo::attack_bash, CritterInfo::attack_slash, CritterInfo::death}) {
            const auto& frames = anim.animIndices[static_cast<size_t>(CritterInfo::TranslateAnimToIndex(attack))];
            // Attacks and death have three frames followed by -1, which marks the end. If the
            // first entry is 20, the third must be 22 and the fourth -1.
            EXPECT_EQ(frames[2], frames[0] + 2) << attack;
            EXPECT_EQ(frames[3], -1);
        }
        for (const int n : {0, 12, 26, 30}) {
            Keep(anim.animSprites[static_cast<size_t>(n)]->texture(),
                 "critter" + std::to_string(kind) + "_" + std::to_string(n));
        }
    }

    world.cutsLoader = std::make_shared<CutsLoader>("cs000.n01");
    ASSERT_EQ(world.cutsLoader->ImageCache.size(), 16u);
    // Starts at 1 because each frame is compared with the one before it. Neighbours must differ,
    // while frames further apart may be alike.
    for (size_t f = 1; f < 16; ++f) {
        ASSERT_NE(world.cutsLoader->ImageCache[f], nullptr);
        EXPECT_NE(world.cutsLoader->ImageCache[f]->GetPixels32(), world.cutsLoader->ImageCache[f - 1]->GetPixels32())
            << f;
    }
    Keep(world.cutsLoader->ImageCache[8], "cutscene8");

    ASSERT_NE(world.weapongr, nullptr);
    ASSERT_EQ(world.weapongr->ImageCache.size(), 225u);
    // The cache has 225 entries, and the loop covers 0 to 223; the last entry is not required to
    // show anything.
    for (int n = 0; n < 224; ++n) {
        EXPECT_GT(Opaque(world.weapongr->LoadImageAt(n)), 100) << "weapon frame " << n;
    }
    for (const int n : {3, 27, 60, 223}) {
        Keep(world.weapongr->LoadImageAt(n), "weapon" + std::to_string(n));
    }
    for (const char* fault :
         {"File not found", "Unable to load", "lies outside", "past the end", "not in the store", "does not fit"}) {
        EXPECT_FALSE(log.Contains(fault)) << log.Joined();
    }
}

namespace {

// The game scene on the sample folder at the title menu, with the terrain codes of the sample's "TERRAIN.DAT"
// (its reader is not built yet, so the table is handed to the tiles directly).
class SampleLevels : public SampleGameStartUp {
protected:
    // The tiles take their terrain from the game's own "TERRAIN.DAT", which the world controller reads.
    SampleLevels() {
        // The base constructor has run by now, so the game folder is already set when the scene is
        // built. Tests on this fixture can switch levels straight away.
        GameScene::Build(Scene());
        Frames(1);
    }
    GameWorldController& World() { return *GameWorldController::instance; }
};

// Tiles that can be walked onto from (x, y) without a climb of more than two height steps.
std::set<std::pair<int, int>> Reachable(const TileMap& map, int x, int y) {
    // A breadth-first search. The start is marked at once and other tiles are marked when queued,
    // not when taken out, so no tile is queued twice and the search must end.
    std::set<std::pair<int, int>> seen{{x, y}};
    std::deque<std::pair<int, int>> next{{x, y}};
    while (!next.empty()) {
        const auto [cx, cy] = next.front();
        next.pop_front();
        const TileInfo& here = map.Tiles[cx][cy];
        for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
            const int nx = cx + dx;
            const int ny = cy + dy;
            // The range test comes first because (nx, ny) may lie off the map, and it is used as
            // an index into Tiles just below.
            if (!TileMap::ValidTile(nx, ny) || seen.contains({nx, ny})) {
                continue;
            }
            const TileInfo& there = map.Tiles[nx][ny];
            // Only climbing is limited: from height 4 a floor at 6 passes and one at 7 does not,
            // but a drop of any depth does. A reached tile therefore need not have a way back. Of
            // the tile shapes, only solid blocks the way.
            if (there.tileType != TileMap::TILE_SOLID && there.floorHeight - here.floorHeight <= 2) {
                seen.insert({nx, ny});
                next.push_back({nx, ny});
            }
        }
    }
    return seen;
}

} // namespace

TEST_F(SampleLevels, holdNineSlotsWithLevelsZeroAndOneBuilt) {
    const auto ark = SampleFile("DATA/LEV.ARK");
    ASSERT_EQ(Loader::getValAtAddress(ark, 0, 16), 135);
    for (int n = 0; n < sample::kLevelCount; ++n) {
        // A new capture for each level, so a failure prints the messages of that switch alone.
        // Levels 0 and 1 must load, and the remaining slots must make SwitchLevel return false.
        testing_support::LogCapture log;
        EXPECT_EQ(World().SwitchLevel(static_cast<int16_t>(n)), n < 2) << "level " << n << ": " << log.Joined();
    }
}

TEST_F(SampleLevels, startThePlayerOnTheStartTileOfLevelZero) {
    ASSERT_TRUE(World().SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
    const TileMap& map = *GKEBase::CurrentTileMap();
    const TileInfo& start = map.Tiles[sample::kStartTileX][sample::kStartTileY];
    EXPECT_EQ(start.tileType, TileMap::TILE_OPEN);
    EXPECT_EQ(start.floorHeight, sample::kStartHeight);
    // A tile is 1.2 wide, and 0.6 moves the point to its centre: tile 10 gives 12.6. A height step
    // is 0.15, and the player stands 0.5 above the floor, so height 4 gives 1.1. The map's y
    // becomes the scene's z.
    const glm::vec3 expected{sample::kStartTileX * 1.2f + 0.6f, sample::kStartHeight * 0.15f + 0.5f,
                             sample::kStartTileY * 1.2f + 0.6f};
    const glm::vec3 at = World().Character->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    // The tile's indexObjectList leads to the first record of its object list, so the shield has
    // to come first there.
    const TileInfo& ahead = map.Tiles[sample::kShieldTileX][sample::kShieldTileY];
    EXPECT_EQ(GKEBase::CurrentObjectList()->objInfo[static_cast<size_t>(ahead.indexObjectList)].item_id,
              sample::kShieldItem);
}

TEST_F(SampleLevels, haveEveryTileShapeWaterLavaAndReachableRooms) {
    // Indexed by level number: level 0 is entered at the start tile and level 1 at (8, 8).
    const std::array<std::pair<int, int>, 2> entrances{{{sample::kStartTileX, sample::kStartTileY}, {8, 8}}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(World().SwitchLevel(static_cast<int16_t>(n)));
        // The map is fetched again after each switch, because it has to be the one of the level
        // just entered.
        const TileMap& map = *GKEBase::CurrentTileMap();
        std::set<int> shapes;
        std::set<int> heights;
        int water = 0;
        int lava = 0;
        int open = 0;
        int waterContacts = 0;
        int lavaContacts = 0;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                // The comparison adds 1 when true and 0 when false. KindAt gets no level, only a
                // tile position, so it too depends on the switch above.
                waterContacts += TileContact::KindAt(x, y) == TileContact::Kind::Water;
                lavaContacts += TileContact::KindAt(x, y) == TileContact::Kind::Lava;
                const TileInfo& t = map.Tiles[x][y];
                // Solid tiles count as a shape, so this stands before the test that leaves them
                // out of the heights and the water and lava counts.
                shapes.insert(t.tileType);
                if (t.tileType != TileMap::TILE_SOLID) {
                    ++open;
                    heights.insert(t.floorHeight);
                    water += t.isWater() ? 1 : 0;
                    lava += t.isLava() ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(shapes.size(), 16u) << "every tile type a level block holds, solid to ridge SW";
        EXPECT_GE(heights.size(), 5u);
        EXPECT_GT(water, 0);
        EXPECT_GT(lava, 0);
        // The level switch gives those tiles their contact volumes.
        EXPECT_GT(waterContacts, 0);
        EXPECT_GT(lavaContacts, 0);

        // Every open tile can be reached on foot from the entrance, so nothing is walled off by mistake.
        const auto [ex, ey] = entrances[static_cast<size_t>(n)];
        // Reachable adds no solid tile, so from an open entrance equal counts mean that both cover
        // the same tiles. With 500 open tiles and 499 reached, one is cut off.
        EXPECT_EQ(static_cast<int>(Reachable(map, ex, ey).size()), open);
    }
}

TEST_F(SampleLevels, placeObjectsOfSeveralKindsOnOpenTilesAndInContainers) {
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(World().SwitchLevel(static_cast<int16_t>(n)));
        const ObjectLoader& list = *GKEBase::CurrentObjectList();
        const TileMap& map = *GKEBase::CurrentTileMap();
        std::set<int> contained;
        // Contents of containers, what creatures carry, and the locks, triggers and traps that doors, levers,
        // triggers and traps link to, lie on no tile.
        using OI = ObjectInteraction;
        // For these types, and for traps and triggers, the link field is followed as the index of
        // another record.
        const std::set<int> linking{OI::CONTAINER, OI::DOOR, OI::PORTCULLIS, OI::BUTTON, OI::NPC_TYPE};
        for (const ObjectLoaderInfo& r : list.objInfo) {
            const bool links = linking.contains(r.GetItemType()) || ObjectLoader::isTrap(r) || ObjectLoader::isTrigger(r);
            if (r.InUseFlag == 1 && links) {
                // The link gives the first record, and `next` leads on until 0. A link of 5, with
                // 9 after 5 and 0 after 9, adds 5 and 9. A container inside another is handled
                // when the outer loop reaches its own record.
                for (int k = r.link; k != 0; k = list.objInfo[static_cast<size_t>(k)].next) {
                    contained.insert(k);
                }
            }
        }
        std::set<int> types;
        int inUse = 0;
        int creatures = 0;
        // A second pass is needed because a linked record may stand earlier in the list than the
        // one that links to it, so the set must be complete before places are judged.
        for (const ObjectLoaderInfo& r : list.objInfo) {
            if (r.InUseFlag != 1) {
                continue;
            }
            ++inUse;
            types.insert(r.GetItemType());
            if (r.GetItemType() == ObjectInteraction::NPC_TYPE) {
                ++creatures;
                EXPECT_LT(r.index, 256) << "creatures keep their state in mobile records";
                EXPECT_GT(r.npc_hp, 0);
            }
            // A change-terrain trap lies on its area's first tile, where the level builder looks for it, and a
            // camera trap stands on the tile it looks from, even when a trigger links to them.
            const bool camera = r.GetItemType() == OI::A_DO_TRAP && r.quality == 2;
            // Linked records must carry the storage tile instead of a map position and skip the
            // floor checks. The two exceptions go on to be checked like objects lying on the map.
            if (contained.contains(r.index) && r.GetItemType() != OI::A_CHANGE_TERRAIN_TRAP && !camera) {
                EXPECT_EQ(r.ObjectTileX, TileMap::ObjectStorageTile) << r.index;
                continue;
            }
            // Must stop the test on failure, because the position is used as an index into Tiles
            // right after it.
            ASSERT_TRUE(TileMap::ValidTile(r.ObjectTileX, r.ObjectTileY)) << "record " << r.index << " lies nowhere";
            const TileInfo& t = map.Tiles[r.ObjectTileX][r.ObjectTileY];
            EXPECT_NE(t.tileType, TileMap::TILE_SOLID) << "record " << r.index << " is inside a wall";
            if (r.GetItemType() == OI::BRIDGE) {
                // An object's zpos has four units to each floor height step. On a floor of height
                // 5 the surface is at 20, so a bridge at 20 fails and one at 21 passes.
                EXPECT_GT(r.zpos, t.floorHeight * 4) << "a bridge spans its tile's floor";
            } else if (r.GetItemType() == OI::A_MAGIC_PROJECTILE) {
                EXPECT_GT(r.zpos, t.floorHeight * 4) << "a spell in flight flies above the floor";
            } else if (camera) {
                // The raise is in zpos units and is added after the floor height is multiplied by
                // 4, as it is for levers and signs below.
                EXPECT_EQ(r.zpos, t.floorHeight * 4 + fixtures::sample::kCameraRaise)
                    << "a camera trap looks from eye height";
            } else if (r.GetItemType() == OI::BUTTON) {
                EXPECT_EQ(r.zpos, t.floorHeight * 4 + fixtures::sample::kLeverRaise) << "a lever hangs within reach";
            } else if (r.GetItemType() == OI::SIGN) {
                EXPECT_EQ(r.zpos, t.floorHeight * 4 + fixtures::sample::kSignRaise) << "a sign hangs at eye height";
            } else {
                // Every other kind must rest exactly on the floor: at floor height 5, a zpos of 19
                // or 21 fails.
                EXPECT_EQ(r.zpos, t.floorHeight * 4) << "record " << r.index << " floats or sinks";
            }
        }
        // Level 0 needs at least 36 records in use and level 1 at least 16. These are lower
        // limits, so adding objects to a level does not break the test.
        EXPECT_GE(inUse, n == 0 ? 36 : 16);
        EXPECT_GE(types.size(), 8u);
        EXPECT_GE(creatures, 1);
        // An empty set would mean that no link was followed, and the storage tile check above
        // would have passed without looking at a single record.
        EXPECT_FALSE(contained.empty());
    }
}
