/*
 * Checks how the three-byte cells of a 513 by 513 map become a terrain, a set of meshes and
 * textures, and how the game controller switches to such a map. The tests make the map bytes with
 * the fixture writers, pass them to the TileMapRenderer functions and compare the results with
 * values worked out by hand. Cells are stored row by row, so cell i starts at byte 3 x i. The last
 * test goes through real files in a temporary game folder, where the chosen map, the terrain
 * object and the speech hook have to be in place before the switch.
 */
#include "GeometryTest.h"
#include "TestSupport.h"

#include "core/ArtLoader.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/HalcyMapWriter.h"
#include "fixtures/ResourceWriter.h"
#include "geometry/HalcyArt.h"
#include "tools/HalcyLevelSelect.h"
#include "world/GameWorldController.h"

#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"

#include <set>

using namespace Hollowmark;
using fixtures::HalcyCell;

namespace {

// Every cell is the same whatever its row and column, so a test can change one cell and know that
// any difference comes from it.
std::vector<uint8_t> Uniform(HalcyCell cell) {
    return fixtures::HalcyCells([&](int, int) { return cell; });
}

} // namespace

class HalcyMapTest : public GeometryTest {};

TEST_F(HalcyMapTest, cellsDecodeTextureRotationAndTwelveBitHeight) {
    struct Case {
        uint8_t b0, b1, b2;
        int texture, rotation, height;
        float scaled;
    };
    // In the first row 200 keeps its low six bits, 8. Bits 2 and 3 of 0x5C give rotation 3, and
    // its high four bits go below 0x12 to make 0x125 = 293. Heights are signed 12-bit values, so
    // 0xFFF is -1 and 0x800 is -2048. The terrain height is (293 + 4096) / 8192 = 0.5357666.
    const Case cases[] = {
        {200, 0x5C, 0x12, 8, 3, 293, 0.5357666f},
        {7, 0xF0, 0xFF, 7, 0, -1, 0.4998779f},
        {63, 0x00, 0x80, 63, 0, -2048, 0.25f},
        {64, 0xF4, 0x7F, 0, 1, 2047, 0.7498779f},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(513 * 513 * 3, 0);
        data[3 * 700] = c.b0;
        data[3 * 700 + 1] = c.b1;
        data[3 * 700 + 2] = c.b2;
        R::HalcyCells cells;
        R::DecodeHalcyCells(data, cells);
        EXPECT_EQ(cells.texture[700], c.texture) << int(c.b0);
        EXPECT_EQ(cells.rotation[700], c.rotation) << int(c.b1);
        EXPECT_EQ(cells.height[700], c.height) << int(c.b2);
        engine::TerrainData terrain;
        R::FillHalcyTerrain(terrain, data);
        // Cell 700 lies in row 1, column 700 - 513 = 187.
        EXPECT_NEAR(terrain.GetHeight(1, 700 - 513), c.scaled, 1e-6f);
    }
}

TEST_F(HalcyMapTest, theTerrainTakesOneLayerPerTextureUsedInRisingOrder) {
    testing_support::LogCapture log;
    // Textures 40 (stored as 104), 3 and 9, turned by column.
    const auto data = fixtures::HalcyCells([](int r, int c) {
        return HalcyCell{r < 100 ? 104 : (c < 200 ? 3 : 9), c % 4, r - 256};
    });
    engine::TerrainData terrain;
    R::FillHalcyTerrain(terrain, data);
    EXPECT_TRUE(log.Contains("Total textures for map is 3"));
    EXPECT_EQ(terrain.heightmapResolution(), 513);
    ASSERT_EQ(terrain.terrainLayers.size(), 3u);
    EXPECT_EQ(terrain.terrainLayers[0].diffuseTexture, HalcyArt::Texture("Halcy/Textures/3"));
    EXPECT_EQ(terrain.terrainLayers[1].diffuseTexture, HalcyArt::Texture("Halcy/Textures/9"));
    EXPECT_EQ(terrain.terrainLayers[2].diffuseTexture, HalcyArt::Texture("Halcy/Textures/40"));
    EXPECT_EQ(terrain.terrainLayers[2].tileSize, glm::vec2(1.0f, 1.0f));
    // Row 50 belongs to texture 40, the third layer, and each cell gives its whole weight to a
    // single layer.
    EXPECT_EQ(terrain.Weight(50, 10, 2), 1.0f);
    EXPECT_EQ(terrain.Weight(50, 10, 0), 0.0f);
    EXPECT_EQ(terrain.LayerAt(300, 100), 0);
    EXPECT_EQ(terrain.LayerAt(300, 300), 1);
    // Column 303 was written with rotation 303 % 4 = 3.
    EXPECT_EQ(terrain.TurnsAt(300, 303), 3);
    EXPECT_NEAR(terrain.GetHeight(0, 0), (-256 + 4096) / 8192.0f, 1e-6f);

    // The terrain draws 64 chunks of 64 by 64 cells whose normals lean away from the rise along the rows.
    engine::Terrain& view = Scene().CreateObject("Terrain").AddComponent<engine::Terrain>();
    view.terrainData = std::make_shared<engine::TerrainData>(terrain);
    view.Rebuild();
    ASSERT_EQ(view.chunks().size(), 64u);
    // A chunk of 64 cells needs 65 vertices a side. Eight chunks a side use all 513 samples, with
    // neighbours repeating the samples on their common edge.
    EXPECT_EQ(view.chunks()[0]->vertexCount(), 65u * 65u);
    EXPECT_EQ(view.chunks()[0]->GetTriangles(0).size(), 64u * 64u * 6u);
    const glm::vec3 n = view.chunks()[9]->normals()[100];
    // The heights change only from row to row, which is along z, so the normal tips towards -z and
    // has no x part.
    EXPECT_LT(n.z, 0.0f);
    EXPECT_NEAR(n.x, 0.0f, 1e-5f);
}

TEST_F(HalcyMapTest, theMeshFormBuildsSixtyFourPiecesWithASubMeshPerTexture) {
    engine::SceneObject& parent = Scene().CreateObject("HalcyLevelModel");
    // One texture everywhere except block (0, 1), which also has texture 5 in its first cell.
    auto data = Uniform({12, 2, 10});
    // The offset counts bytes: 3 x 64 is cell 64, in row 0 and column 64, where block (0, 1)
    // begins.
    fixtures::PutHalcyCell(data, 3 * 64, {5, 1, 20});
    ASSERT_TRUE(R::RenderHalcyMap(parent, data));
    ASSERT_EQ(parent.transform().childCount(), 64);
    engine::SceneObject* plain = Scene().Find("HALCYMAP_3_4");
    ASSERT_NE(plain, nullptr);
    const auto& mesh = *plain->GetComponent<engine::MeshFilter>()->mesh;
    // Cells do not share vertices, since each has its own texture coordinates: 64 x 64 x 4 = 16384
    // vertices and 64 x 64 x 6 = 24576 indices.
    EXPECT_EQ(mesh.vertexCount(), 16384u);
    ASSERT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 24576u);
    EXPECT_EQ(plain->GetComponent<engine::MeshRenderer>()->materials[0]->name, "halcy12");
    // Cell (3 x 64 + 0, 4 x 64 + 0) is the block's first: its corners and rotation-2 texture coordinates.
    EXPECT_EQ(mesh.vertices()[0], glm::vec3(12 * 192, 12 * 256, -10));
    EXPECT_EQ(mesh.vertices()[2], glm::vec3(12 * 193, 12 * 257, -10));
    EXPECT_EQ(mesh.uvs()[0], glm::vec2(1, 0));
    EXPECT_EQ(mesh.uvs()[3], glm::vec2(1, 1));

    const auto& mixed = *Scene().Find("HALCYMAP_0_1")->GetComponent<engine::MeshFilter>()->mesh;
    // The sub-meshes follow rising texture numbers, so the single cell of texture 5 comes first
    // and texture 12 has the other 4095 cells.
    ASSERT_EQ(mixed.subMeshCount(), 2);
    EXPECT_EQ(mixed.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mixed.uvs()[0], glm::vec2(0, 0)); // rotation 1
    EXPECT_EQ(mixed.vertices()[0].z, -20.0f);
    EXPECT_EQ(mixed.GetTriangles(1).size(), 24576u - 6u);
}

TEST_F(HalcyMapTest, theTexturesAreDistinctAndComeInFourTurns) {
    const auto all = R::GetHalcyTextures();
    ASSERT_EQ(all.size(), 256u);
    std::set<std::vector<uint32_t>> distinct;
    for (int n = 0; n < 64; ++n) {
        // The list holds 64 textures for each rotation, at rotation x 64 + number. The unturned
        // images are those of rotation 1, from entry 64 on.
        const auto& texture = *all[64 + static_cast<size_t>(n)];
        std::vector<uint32_t> pixels;
        for (const auto& c : texture.GetPixels32()) {
            pixels.push_back(c.r | c.g << 8 | c.b << 16);
        }
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), 64u);
    const auto& plain = *all[64 + 7];
    // The plain pixel (3, 10) moves to (53, 3), then below to (10, 60) for the clockwise turn and
    // (60, 53) for the half turn.
    EXPECT_EQ(all[7]->GetPixel32(63 - 10, 3), plain.GetPixel32(3, 10));       // anticlockwise
    EXPECT_EQ(all[128 + 7]->GetPixel32(10, 63 - 3), plain.GetPixel32(3, 10)); // clockwise
    EXPECT_EQ(all[192 + 7]->GetPixel32(63 - 3, 63 - 10), plain.GetPixel32(3, 10));
    EXPECT_EQ(HalcyArt::Texture("Halcy/Textures/64"), nullptr);

    std::vector<uint8_t> texture(513 * 513, 0), rotation(513 * 513, 0);
    texture[10 * 513 + 21] = 4;
    rotation[10 * 513 + 21] = 2;
    // Two by two cells from row 9, column 20. The marked cell (10, 21) is the second both ways, so
    // its image starts at pixel (64, 64), while the cells left at 0 show entry 0.
    const auto mega = R::HalcyMegaTexure(texture, rotation, all, 2, 2, 9, 20);
    EXPECT_EQ(mega->width(), 128);
    EXPECT_EQ(mega->GetPixel32(64 + 5, 64 + 6), all[2 * 64 + 4]->GetPixel32(5, 6));
    EXPECT_EQ(mega->GetPixel32(5, 6), all[0]->GetPixel32(5, 6));
}

TEST_F(HalcyMapTest, switchingToAMapFillsTheTerrainAndLoopsTheSpeechWhenBothAreThere) {
    testing_support::LogCapture log;
    fixtures::GameFolder folder;
    GameModel::CurrentModel().BasePath = folder.BasePath();
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    engine::SceneObject& terrain = Scene().CreateObject("HalcyTerrain");
    // The terrain starts inactive, so that being active later can only come from a successful
    // switch.
    terrain.SetActive(false);
    world.HalcyTerrain = &terrain;
    std::vector<std::vector<uint8_t>> played;
    GameWorldController::PlayHalcySpeech = [&](std::vector<uint8_t> clip) { played.push_back(std::move(clip)); };

    // The file is a readable resource file but holds no map, so the switch must leave the terrain
    // off and play nothing.
    const std::string noMap = folder.Write("Maps/EMPTY.MAP", fixtures::WriteResourceFile({{85, 0, 0, {1}}}));
    world.SwitchHalcyMap(noMap);
    EXPECT_FALSE(terrain.activeSelf());
    EXPECT_TRUE(played.empty());

    folder.Write("SPEECH.RES", fixtures::WriteResourceFile({{3308, 1, 0, {1, 2, 3, 1, 2, 3}}}));
    HalcyLevelSelect::MapSelected = folder.Write("Maps/HILLS.MAP", fixtures::HalcyMapFile(Uniform({9, 0, 100})));
    // An empty path makes the switch use HalcyLevelSelect::MapSelected, which therefore has to be
    // set beforehand.
    world.SwitchHalcyMap("");
    EXPECT_TRUE(terrain.activeSelf());
    const auto* view = terrain.GetComponent<engine::Terrain>();
    ASSERT_TRUE(view && view->terrainData);
    EXPECT_EQ(view->terrainData->terrainLayers.size(), 1u);
    // The uniform height of 100 gives (100 + 4096) / 8192, the same scaling as in the decoding
    // test.
    EXPECT_NEAR(view->terrainData->GetHeight(5, 5), 4196 / 8192.0f, 1e-6f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], (std::vector<uint8_t>{1, 2, 3, 1, 2, 3}));
}
