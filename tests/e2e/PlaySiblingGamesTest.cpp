// The sibling games' sample folders played headless on an offscreen GL window, started the way the game select
// starts them: GK1 begins at the title menu, then play begins for the sibling game on its own data folder.
#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "core/TextureLoader.h"
#include "cutscenes/MusicController.h"
#include "fixtures/SampleSiblings.h"
#include "geometry/TileMapRenderer.h"
#include "player/GKCharacter.h"
#include "tools/HalcyLevelSelect.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/ui/Dropdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Terrain.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <set>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

class PlaySiblingGames : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1); // GK1 at the title menu
    }
    void TearDown() override {
        gl.Close();
    }

    // Draws a frame, leaves it as an opaque PNG in the build folder and gives its pixels (rows from the bottom).
    std::vector<engine::Color32> DrawAndKeep(const std::string& name) {
        engine::RenderScene(*gl.device);
        std::vector<engine::Color32> image = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(testing_support::KeepOpaquePicture(image, kWidth, kHeight, path)) << path;
        return image;
    }
    static engine::Color32 At(const std::vector<engine::Color32>& image, int x, int y) {
        return image[static_cast<size_t>(y * kWidth + x)];
    }

    testing_support::OffscreenGl gl;
};

// The dominant hue of a pixel: the texture whose palette colours are nearest.
int NearestTexture(engine::Color32 c) {
    int best = -1;
    int bestDistance = 1 << 30;
    for (int t = 0; t < 8; ++t) {
        for (int shade = 0; shade < 32; shade += 2) {
            const auto p = sample::VoltanTextureColour(t, shade);
            const int d = (p[0] - c.r) * (p[0] - c.r) + (p[1] - c.g) * (p[1] - c.g) + (p[2] - c.b) * (p[2] - c.b);
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
    }
    return bestDistance < 40 * 40 ? best : -1;
}

} // namespace

TEST_F(PlaySiblingGames, theVoltanSampleLevelShowsItsRoomWithItsOwnTextures) {
    GameWorldController& world = *GameWorldController::instance;
    GameModel::CurrentModel().BasePath = std::string(HM_SAMPLE_GAME_DIR) + sample::kVoltanFolder;
    world.Begin(GKClass::GAME_VOLTAN);
    ASSERT_EQ(world.LevelNo, 0);
    EXPECT_FALSE(TileMapRenderer::EnableCollision);
    const TileMap& map = *world.CurrentTileMap();
    EXPECT_EQ(map.GetTileType(sample::kVoltanStartX, sample::kVoltanStartY), TileMap::TILE_OPEN);
    EXPECT_EQ(map.GetTileType(21, 26), TileMap::TILE_SLOPE_N);
    EXPECT_EQ(map.Tiles[25][31].South, sample::kVoltanNorthWall);
    ASSERT_TRUE(world.SwitchLevel(0, sample::kVoltanStartX, sample::kVoltanStartY));
    Frames(1, 0.0f);

    // The view from the start tile, a little up and turned a little west so the raised corner shows.
    engine::Camera& camera = *engine::Camera::main();
    camera.transform().position({sample::kVoltanStartX * 1.2f + 0.6f, 1.3f, sample::kVoltanStartY * 1.2f});
    camera.transform().rotation(glm::quat(glm::radians(glm::vec3(8.0f, -20.0f, 0.0f))));
    const auto image = DrawAndKeep("sample_voltan_level0.png");

    // Across the picture: the north wall's red, the west wall's yellow and the floor's brown; the open tiles have
    // no ceiling pieces.
    std::map<int, int> seen;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            ++seen[NearestTexture(At(image, x, y))];
        }
    }
    EXPECT_GT(seen[sample::kVoltanNorthWall], 50) << "the north wall";
    EXPECT_GT(seen[sample::kVoltanFloor], 50) << "the floor";
    EXPECT_GT(seen[sample::kVoltanWestWall], 50) << "the west wall";
}

TEST_F(PlaySiblingGames, theHalcySampleMapIsDrawnAsTerrain) {
    GameWorldController& world = *GameWorldController::instance;
    GameModel::CurrentModel().BasePath = std::string(HM_SAMPLE_GAME_DIR) + sample::kHalcyFolder;
    // The game-select panel's map list offers the files of the Halcy folder's "Maps" folder; choosing one names
    // the map that the Halcy mode shows.
    world.path_halcy = GameModel::CurrentModel().BasePath;
    engine::SceneObject* list = Scene().Find("HalcyLevelSelect");
    ASSERT_NE(list, nullptr);
    HalcyLevelSelect& select = *list->GetComponent<HalcyLevelSelect>();
    select.Start();
    ASSERT_EQ(select.pFiles.size(), 1u);
    EXPECT_EQ(select.Select->options, std::vector<std::string>{"SAMPLE.MAP"});
    EXPECT_TRUE(HalcyLevelSelect::MapSelected.empty()) << "none until a choice is made";
    select.Select->SetValueWithoutNotify(0);
    select.SelectOption();
    ASSERT_EQ(HalcyLevelSelect::MapSelected, GameModel::CurrentModel().BasePath + sample::kHalcyMap);
    testing_support::LogCapture log;
    world.Begin(GKClass::GAME_HALCY);
    ASSERT_TRUE(world.HalcyTerrain->activeSelf());
    const auto* terrain = world.HalcyTerrain->GetComponent<engine::Terrain>();
    ASSERT_TRUE(terrain && terrain->terrainData);
    EXPECT_GT(terrain->terrainData->terrainLayers.size(), 4u);
    EXPECT_TRUE(log.Contains("Total textures for map is "));
    // The speech loops on the music controller's source.
    const engine::AudioSource* aud = MusicController::instance ? MusicController::instance->Aud.get() : nullptr;
    ASSERT_NE(aud, nullptr);
    ASSERT_NE(aud->clip, nullptr);
    EXPECT_TRUE(aud->loop);
    EXPECT_TRUE(aud->isPlaying());
    EXPECT_EQ(GKCharacter::Instance->playerCam->farClipPlane, 30000.0f);
    Frames(1, 0.0f);
    EXPECT_TRUE(aud->isPlaying());

    // From above the map's south edge looking north and down over the hills and the valley.
    engine::Camera& camera = *engine::Camera::main();
    camera.transform().position({3072.0f, 1400.0f, -600.0f});
    camera.transform().rotation(glm::quat(glm::radians(glm::vec3(28.0f, 0.0f, 0.0f))));
    const auto image = DrawAndKeep("sample_halcy_map.png");

    // The lower part of the picture is ground: lit texture colours, many of them, no background.
    const engine::Color32 sky = At(image, kWidth / 2, kHeight - 2);
    int ground = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight / 3; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color32 c = At(image, x, y);
            ground += c == sky ? 0 : 1;
            colours.insert(c.r | c.g << 8 | c.b << 16);
        }
    }
    EXPECT_GT(ground, kWidth * kHeight / 3 * 95 / 100);
    EXPECT_GT(colours.size(), 200u);
}
