// Generated levels in play. The sample game started with the scene's level generator and reports on, as `./play
// --generate-levels --reports` starts it: a new game lands on a generated level 0, which the player walks, and the
// level's object list is reported as the level loads. And in editor mode, switched on at the title menu, the
// editor's generate control rebuilds the level from a typed seed.
#include "InPlay.h"

#include "TestSupport.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "player/GKCharacter.h"
#include "tools/KelldeepGenerator.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <pugixml.hpp>

using namespace Hollowmark;

namespace {

// Starts the sample game in three ways and compares the loaded tile map with what the level
// generator holds. The first fixture turns generation on before the scene loads and plays the
// result, the second draws the level from above into an offscreen picture, and the third loads the
// archive's level and regenerates it from the editor. They share process-wide state: the developer
// switches, the current game model and the persistent data path. Switches and paths must therefore
// be set before the scene is built.
class InPlayGeneratedLevel : public InPlay {
protected:
    InPlayGeneratedLevel() {
        // The reports go to the folder above the app's data folder.
        engine::files::SetPersistentDataPath(dir.Path() + "data/");
        GameScene::Developer.EnableKelldeepGenerator = true;
        GameScene::Developer.CreateReports = true;
    }
    // The data path outlives the fixture, so it is put back here. The destructor body runs before
    // the members go, so savedData is still readable.
    ~InPlayGeneratedLevel() override { engine::files::SetPersistentDataPath(savedData); }

    // Member initialisers run before the constructor body, so this reads the path before it is
    // redirected to the temporary folder.
    std::string savedData = engine::files::PersistentDataPath();
    testing_support::TempDir dir;
};

} // namespace

TEST_F(InPlayGeneratedLevel, quickStartPlaysAGeneratedLevelZeroWithoutObjectsAndReportsTheArchivesList) {
    QuickStart();
    const GameWorldController& world = *GameWorldController::instance;
    ASSERT_EQ(world.LevelNo, 0);
    const KelldeepGenerator& generator = *KelldeepGenerator::instance;
    EXPECT_EQ(generator.Seed, GameScene::kDefaultSeed);
    const TileMap& map = *world.Tilemaps[0];
    EXPECT_EQ(map.TextureMapSize, 64) << "the generated level, not the archive's";
    // The assertion ends the test at the first differing tile, so a wrong map gives one message
    // instead of up to 4096.
    for (int x = 0; x <= 63; ++x) {
        for (int y = 0; y <= 63; ++y) {
            ASSERT_EQ(map.Tiles[x][y].tileType, generator.mappings(x, y).TileLayoutMap) << x << "," << y;
        }
    }
    const ObjectLoader& list = *world.objectList[0];
    int inUse = 0;
    for (const auto& record : list.objInfo) {
        inUse += record.InUseFlag == 1 ? 1 : 0;
    }
    EXPECT_EQ(inUse, 0) << "the archive's objects are not on a generated level";

    GKCharacter& player = *GKCharacter::Instance;
    const glm::vec3 start = player.transform().position();
    // A tile is 1.2 units wide and 0.6 leads to its middle, so tile 10 would give 12.6. The tile's
    // y runs along world z. The tolerance of 0.3 keeps the player within the middle half of the
    // tile.
    EXPECT_NEAR(start.x, GameScene::kDefaultStartX * 1.2f + 0.6f, 0.3f);
    EXPECT_NEAR(start.z, GameScene::kDefaultStartY * 1.2f + 0.6f, 0.3f);
    EXPECT_TRUE(Picture("generated_level0_start"));
    HoldKey('w', 30);
    const glm::vec3 walked = player.transform().position();
    EXPECT_GT(glm::distance(walked, start), 0.3f) << "the generated floor carries the player";
    EXPECT_GT(walked.y, -1.0f) << "and holds";

    // The report lists the sample's level 0 as read from the archive, before the generator emptied it.
    pugi::xml_document report;
    ASSERT_TRUE(report.load_file((dir.Path() + "_objectreport.xml").c_str()));
    const pugi::xml_node root = report.child("ObjectReport");
    // pugixml returns an empty node for a missing element and 0 for a missing attribute, so it is
    // the Object check below that requires the report to have content.
    EXPECT_EQ(root.attribute("level").as_int(), 0);
    EXPECT_FALSE(root.child("Object").empty()) << "the sample's level 0 holds objects";
}

namespace {

// The whole of a generated level seen from straight above, as a map of its floors.
class GeneratedLevelRender : public EngineTest {
protected:
    // 64 tiles across 512 pixels make 8 pixels a tile, which the sampling in the test relies on.
    static constexpr int kSide = 512;
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kSide, kSide);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameModel::CurrentModel().DefaultLightLevel = 1.0e4f;
    }
    void TearDown() override { gl.Close(); }
    testing_support::OffscreenGl gl;
};

} // namespace

TEST_F(GeneratedLevelRender, drawsTheRoomsAndCavesOfTheSeedFromAbove) {
    GameScene::Developer.EnableKelldeepGenerator = true;
    GameScene::Build(Scene());
    testing_support::PlayOutStartUpStills(Engine());
    Frames(3);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_TRUE(world.SwitchLevel(0));
    // A frame with a time step of zero lets the scene update after the switch without moving time
    // on.
    Frames(1, 0.0f);
    // Seen from above, a ceiling would hide the floors.
    if (world.ceiling) {
        world.ceiling->SetActive(false);
    }
    engine::Camera& camera = *engine::Camera::main();
    camera.orthographic = true;
    // This is half the height of the view: 38.4 units each way from the centre cover 76.8, exactly
    // the 64 tiles of 1.2 units.
    camera.orthographicSize = 32 * 1.2f;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera.transform().position({32 * 1.2f, 60.0f, 32 * 1.2f});
    camera.transform().rotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
    engine::RenderScene(*gl.device);
    std::vector<engine::Color32> pixels = gl.device->ReadPixels(0, 0, kSide, kSide);

    // Open tiles show floor; rock shows the background.
    const TileMap& map = *world.Tilemaps[0];
    int agree = 0, tiles = 0;
    for (int x = 2; x <= 61; x += 3) {
        // The steps run 2, 5 and so on to 59, so 20 by 20 tiles are sampled, 400 in all.
        for (int y = 2; y <= 61; y += 3) {
            // This is a pixel in the middle of the tile: tile (5, 2) is column 44 of row 20, index
            // 20 * 512 + 44 = 10284.
            const engine::Color32 c = pixels[static_cast<size_t>((y * 8 + 4) * kSide + x * 8 + 4)];
            const bool drawn = c.r + c.g + c.b > 0;
            // Agreement counts both ways: an open tile that is drawn, or a tile of another type
            // that stays black.
            agree += drawn == (map.Tiles[x][y].tileType == TileMap::TILE_OPEN) ? 1 : 0;
            ++tiles;
        }
    }
    // More than nine tenths must agree, in whole numbers: with 400 samples, 360 fails and 361
    // passes.
    EXPECT_GT(agree * 10, tiles * 9) << agree << " of " << tiles;
    const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/generated_level0_map.png";
    EXPECT_TRUE(testing_support::KeepOpaquePicture(pixels, kSide, kSide, path)) << path;
}

namespace {
class InPlayEditorLevel : public InPlay {};
} // namespace

TEST_F(InPlayEditorLevel, theEditorsGenerateControlRebuildsTheLevelFromATypedSeedAndKeepsItsObjects) {
    StartAtTitle();
    Click("EditorButton");
    ASSERT_TRUE(GKEBase::EditorMode) << "the title menu's editor switch";
    Click("SpeedStartButton");
    Step(5);
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_FALSE(world.AtMainMenu);
    ASSERT_EQ(world.LevelNo, 0);
    ASSERT_TRUE(Shown("EditorPanel/seed")) << "the editor shows in editor mode";
    Key('e'); // mouse look off: the pointer is free for the editor
    TileMap& map = *world.Tilemaps[0];
    const int textureMap = map.TextureMapSize;
    // Packs type and floor height into one number, so type 1 at height 15 becomes 115. The map is
    // captured by reference, so each call reads the tiles as they are then.
    const auto tiles = [&map] {
        std::vector<int> types;
        for (int x = 0; x <= 63; ++x) {
            for (int y = 0; y <= 63; ++y) {
                types.push_back(map.Tiles[x][y].tileType * 100 + map.Tiles[x][y].floorHeight);
            }
        }
        return types;
    };
    const auto inUse = [&world] {
        int n = 0;
        for (const auto& record : world.objectList[0]->objInfo) {
            n += record.InUseFlag == 1 ? 1 : 0;
        }
        return n;
    };
    const std::vector<int> archived = tiles();
    const int objects = inUse();
    // Without objects at the start, the later check that they were kept would prove nothing.
    ASSERT_GT(objects, 0);

    Click("EditorPanel/seed");
    // Removes up to four characters, so that the typed text replaces the old seed instead of
    // extending it.
    for (int i = 0; i < 4; ++i) {
        Key(engine::KeyCode::Backspace);
    }
    Type("x7");
    Click("GenerateRandomLevelButton");
    Step(2);
    EXPECT_EQ(tiles(), archived) << "a seed that is not a number changes nothing";

    Click("EditorPanel/seed");
    for (int i = 0; i < 4; ++i) {
        Key(engine::KeyCode::Backspace);
    }
    Type("77");
    Click("GenerateRandomLevelButton");
    Step(2);
    const KelldeepGenerator& generator = *KelldeepGenerator::instance;
    EXPECT_EQ(generator.Seed, 77);
    for (int x = 0; x <= 63; ++x) {
        for (int y = 0; y <= 63; ++y) {
            ASSERT_EQ(map.Tiles[x][y].tileType, generator.mappings(x, y).TileLayoutMap) << x << "," << y;
        }
    }
    // Unlike the start with the generator on, where the size becomes 64, a rebuild from the editor
    // leaves this value alone.
    EXPECT_EQ(map.TextureMapSize, textureMap) << "the level keeps its texture map";
    EXPECT_EQ(inUse(), objects) << "and its objects";
    EXPECT_FALSE(GameWorldController::WorldReRenderPending) << "rebuilt after the frame";
    EXPECT_NE(world.LevelModel->transform().Find("Tile_32_32"), nullptr);
    const glm::vec3 at = GKCharacter::Instance->transform().position();
    // The rebuild also moves the player, to the start tile that the generator chose for this seed.
    EXPECT_NEAR(at.x, generator.startX * 1.2f + 0.6f, 0.3f);
    EXPECT_NEAR(at.z, generator.startY * 1.2f + 0.6f, 0.3f);
    EXPECT_TRUE(Picture("editor_generated_level0"));
}
