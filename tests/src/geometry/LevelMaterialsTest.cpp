#include "geometry/LevelMaterials.h"

#include "../core/ImageTestSupport.h"
#include "TestSupport.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/TextureLoader.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/TextureWriter.h"
#include "fixtures/TgaWriter.h"
#include "world/LevelSwitchServices.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Color32;
using engine::Material;
using engine::Shader;
using engine::Texture2D;
using Hollowmark::GKClass;
using Hollowmark::LevelMaterials;
using Hollowmark::TextureLoader;
using Bytes = std::vector<uint8_t>;
using testing_support::LogCapture;

namespace {

class LevelMaterialsTest : public ImageTest {
protected:
    LevelMaterialsTest() { UsePaletteStore(); }

    // A ".TR" file of `count` pattern textures, texture i seeded with 10 * i.
    void WriteTr(const std::string& file, int count, int side) {
        std::vector<Bytes> textures;
        for (int i = 0; i < count; ++i) {
            textures.push_back(fixtures::PatternTexture(side, 10 * i));
        }
        folder.Write("DATA/" + file, fixtures::TrFile(textures));
    }

    // The palette index that a pattern texture shows at the bottom-left pixel.
    static int BottomLeftIndex(int side, int seed) { return (seed + (side - 1) * side) % 256; }

    static std::shared_ptr<Texture2D> Main(const std::shared_ptr<Material>& m) {
        return std::dynamic_pointer_cast<Texture2D>(m->mainTexture);
    }

    static void ExpectFlat(int k) {
        const auto& m = LevelMaterials::MaterialMasterList[static_cast<size_t>(k)];
        const auto c = LevelMaterials::FlatColour(k);
        EXPECT_EQ(m->mainTexture, nullptr) << k;
        EXPECT_EQ(m->color, engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f)) << k;
    }
};

} // namespace

// Each game's own texture number k becomes a palette-index material: the shader looks the index up in the
// cycled palette image, so the texture must hold the index itself (grey k), not palette 0's colour.
TEST_F(LevelMaterialsTest, gameTexturesBecomePaletteIndexMaterialsOfTheirTextureNumber) {
    WriteTr("W64.TR", 2, 64);
    WriteTr("F32.TR", 15, 32);
    WriteTr("T64.TR", 2, 64);
    WriteTr("DW64.TR", 2, 64);
    WriteTr("DF32.TR", 2, 32);
    struct Case {
        const std::string& game;
        int k;
        int side;
        int seed; // of its texture in its file
        std::string name;
    };
    const Case cases[] = {
        {GKClass::GAME_GK1, 1, 64, 10, "GK1/Materials/textures/GK1_001"},
        {GKClass::GAME_GK1, 211, 32, 10, "GK1/Materials/textures/GK1_211"},
        {GKClass::GAME_GK2, 1, 64, 10, "GK2/Materials/textures/GK2_001"},
        {GKClass::GAME_GKDEMO, 49, 32, 10, "GK0/Materials/textures/GK0_049"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GKClass::_RES = c.game;
        TextureLoader loader;
        LevelMaterials::MakeMaterials(&loader, LevelMaterials::MaterialCount(c.game));
        ASSERT_EQ(LevelMaterials::MaterialMasterList.size(), size_t(LevelMaterials::MaterialCount(c.game)));
        const auto& m = LevelMaterials::MaterialMasterList[static_cast<size_t>(c.k)];
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->shader()->name(), Shader::kColourReplacement);
        const auto texture = Main(m);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.side);
        const auto index = static_cast<uint8_t>(BottomLeftIndex(c.side, c.seed));
        EXPECT_EQ(texture->GetPixel32(0, 0).r, index);
        EXPECT_EQ(texture->GetPixel32(0, 0).g, index);
    }
}

// GK1's maze floor is texture 224 under its own name; numbers the files do not hold keep their flat colours, and
// one line says how many.
TEST_F(LevelMaterialsTest, gk1GetsItsMazeMaterialAndTexturesBeyondTheFilesStayFlat) {
    WriteTr("W64.TR", 2, 64);
    WriteTr("F32.TR", 15, 32);
    TextureLoader loader;
    LogCapture log;
    LevelMaterials::MakeMaterials(&loader, 260);
    const auto& maze = LevelMaterials::SpecialMaterials[0];
    EXPECT_EQ(maze->name, "GK1/Materials/textures/GK1_224_maze");
    EXPECT_EQ(Main(maze)->GetPixel32(0, 0).r, BottomLeftIndex(32, 140));
    ExpectFlat(2);
    ExpectFlat(209);
    ExpectFlat(225);
    EXPECT_NE(Main(LevelMaterials::MaterialMasterList[210]), nullptr);
    EXPECT_TRUE(log.Contains("243 of the 260 level textures could not be read and are drawn in flat colours"))
        << log.Joined();
    EXPECT_NE(LevelMaterials::EditorSolidMaterial, nullptr);
}

// A replacement image is drawn in its own colours (no palette lookup) and its relief map becomes "_BumpMap".
TEST_F(LevelMaterialsTest, aReplacementImageGivesATrueColourMaterialWithItsReliefMap) {
    WriteTr("W64.TR", 2, 64);
    WriteTr("F32.TR", 2, 32);
    const std::vector<Color32> pixels(4, Color32{200, 100, 50, 255});
    folder.Write("DATA/W64_TR/001.tga", fixtures::Tga(2, 2, 32, pixels));
    folder.Write("DATA/W64_TR/001_normal.tga", fixtures::Tga(2, 2, 24, pixels));
    folder.Write("DATA/F32_TR/210.tga", fixtures::Tga(2, 2, 24, pixels));
    TextureLoader loader;
    LevelMaterials::MakeMaterials(&loader, 260);

    const auto& wall = LevelMaterials::MaterialMasterList[1];
    EXPECT_EQ(wall->name, "Materials/ModShaders/GK1_001");
    EXPECT_EQ(wall->shader()->name(), Shader::kUnlit);
    EXPECT_EQ(Main(wall)->GetPixel32(1, 1), (Color32{200, 100, 50, 255}));
    const auto relief = std::dynamic_pointer_cast<Texture2D>(wall->GetTexture("_BumpMap"));
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->width(), 2);

    const auto& floor = LevelMaterials::MaterialMasterList[210];
    EXPECT_EQ(floor->name, "Materials/ModShaders/GK1_210");
    EXPECT_EQ(Main(floor)->GetPixel32(0, 0).r, 200);
    EXPECT_FALSE(floor->HasProperty("_BumpMap"));
    // Texture 0 has no replacement and stays a palette-index material.
    EXPECT_EQ(LevelMaterials::MaterialMasterList[0]->shader()->name(), Shader::kColourReplacement);
}

// Missing texture files leave every entry flat; each file is asked for once, not once per texture number. GK2
// still shows its replacement images without its file.
TEST_F(LevelMaterialsTest, missingTextureFilesFallBackToFlatColoursAfterOneRequestEach) {
    {
        TextureLoader loader;
        LogCapture log;
        LevelMaterials::MakeMaterials(&loader, 260);
        for (int k : {0, 1, 209, 210, 259}) {
            ExpectFlat(k);
        }
        int notFound = 0;
        for (const auto& line : log.Lines()) {
            notFound += line.find("File not found") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(notFound, 2) << log.Joined(); // the wall file and the floor file
        EXPECT_TRUE(log.Contains("260 of the 260 level textures could not be read")) << log.Joined();
    }
    {
        LogCapture log;
        LevelMaterials::MakeMaterials(nullptr, 58);
        EXPECT_EQ(LevelMaterials::MaterialMasterList.size(), 58u);
        ExpectFlat(57);
        EXPECT_TRUE(log.Contains("No texture reader")) << log.Joined();
    }
    {
        GKClass::_RES = GKClass::GAME_GK2;
        folder.Write("DATA/T64_TR/200.tga", fixtures::Tga(2, 2, 24, std::vector<Color32>(4, Color32{9, 8, 7, 255})));
        TextureLoader loader;
        LevelMaterials::MakeMaterials(&loader, 256);
        ExpectFlat(199);
        EXPECT_EQ(LevelMaterials::MaterialMasterList[200]->name, "Materials/ModShaders/GK2_200");
        EXPECT_EQ(Main(LevelMaterials::MaterialMasterList[200])->GetPixel32(0, 0).r, 9);
    }
}

// A game entered again with the same reader, game and folder (a restored game) gets fresh materials sharing the
// textures decoded the first time; what play did to the first game's materials does not show in them. Another
// reader, game or folder, or forgetting, decodes again.
TEST_F(LevelMaterialsTest, materialsMadeAgainFromTheSameReaderShareItsDecodedTexturesOnly) {
    WriteTr("W64.TR", 2, 64);
    WriteTr("F32.TR", 15, 32);
    auto loader = std::make_unique<TextureLoader>();
    LevelMaterials::MakeMaterials(loader.get(), 260);
    const auto first = LevelMaterials::MaterialMasterList;
    const auto texture = Main(first[1]);
    const auto mazeTexture = Main(LevelMaterials::SpecialMaterials[0]);
    EXPECT_EQ(mazeTexture, Main(first[224]));        // the maze is texture 224 under another name
    first[1]->mainTexture = Texture2D::Create(2, 2); // a screen showing another image

    LogCapture log;
    LevelMaterials::MakeMaterials(loader.get(), 260);
    const auto& again = LevelMaterials::MaterialMasterList;
    ASSERT_EQ(again.size(), 260u);
    EXPECT_NE(again[1], first[1]);
    EXPECT_EQ(Main(again[1]), texture);
    EXPECT_EQ(again[1]->name, "GK1/Materials/textures/GK1_001");
    EXPECT_EQ(again[1]->shader()->name(), Shader::kColourReplacement);
    EXPECT_NE(again[2], first[2]);
    ExpectFlat(2);
    EXPECT_EQ(LevelMaterials::SpecialMaterials[0]->name, "GK1/Materials/textures/GK1_224_maze");
    EXPECT_EQ(Main(LevelMaterials::SpecialMaterials[0]), mazeTexture);
    EXPECT_TRUE(log.Contains("243 of the 260 level textures could not be read")) << log.Joined();

    const std::string otherFolder = folder.BasePath() + "other/";
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"another reader", [&] { loader = std::make_unique<TextureLoader>(); }},
        {"forgotten", [] { LevelMaterials::ForgetMadeMaterials(); }},
        {"another folder", [&] { Hollowmark::GameModel::CurrentModel().BasePath = otherFolder; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        LevelMaterials::MakeMaterials(loader.get(), 260);
        const auto before = Main(LevelMaterials::MaterialMasterList[1]);
        c.apply();
        LevelMaterials::MakeMaterials(loader.get(), 260);
        const auto after = Main(LevelMaterials::MaterialMasterList[1]);
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(after->GetPixels32(), before->GetPixels32());
    }
    Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
}

// The door and wall-object materials are made once for a pair of image sets; every call hands out fresh copies
// sharing the images, so what play does to one game's copies stays in that game.
TEST_F(LevelMaterialsTest, doorAndWallObjectMaterialsMadeAgainAreFreshCopiesOfTheSameImages) {
    fixtures::ImageSetWriter set;
    set.AddPlain8(2, 1, Bytes{1, 2});
    set.AddPlain8(1, 2, Bytes{3, 4});
    folder.Write("DATA/TMOBJ.GR", set.Bytes());
    folder.Write("DATA/DOORS.GR", set.Bytes());
    auto tmObj = std::make_unique<Hollowmark::GRLoader>(Hollowmark::GRLoader::TMOBJ_GR);
    auto doors = std::make_unique<Hollowmark::GRLoader>(Hollowmark::GRLoader::DOORS_GR);
    LevelMaterials::MakeObjectMaterials(tmObj.get(), doors.get());
    const auto objects = LevelMaterials::MaterialObj;
    const auto doorMaterials = LevelMaterials::MaterialDoors;
    ASSERT_EQ(objects.size(), 2u);
    const auto image = Main(objects[1]);
    ASSERT_NE(image, nullptr);
    objects[1]->mainTexture = Texture2D::Create(2, 2); // a screen showing another image

    LevelMaterials::MakeObjectMaterials(tmObj.get(), doors.get());
    const auto& again = LevelMaterials::MaterialObj;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again[1], objects[1]);
    EXPECT_EQ(Main(again[1]), image);
    EXPECT_EQ(again[1]->name, "GK1/Materials/tmobj/tmobj_01");
    for (size_t j : {size_t{1}, size_t{12}}) {
        SCOPED_TRACE(j);
        const auto& door = LevelMaterials::MaterialDoors[j];
        ASSERT_NE(door, nullptr);
        EXPECT_NE(door, doorMaterials[j]);
        EXPECT_EQ(door->name, doorMaterials[j]->name);
        EXPECT_EQ(door->color, doorMaterials[j]->color); // white over its image, or flat past the set's end
        EXPECT_EQ(door->mainTexture, doorMaterials[j]->mainTexture);
    }
    EXPECT_EQ(LevelMaterials::MaterialDoors[12]->mainTexture, nullptr);

    tmObj = std::make_unique<Hollowmark::GRLoader>(Hollowmark::GRLoader::TMOBJ_GR);
    LevelMaterials::MakeObjectMaterials(tmObj.get(), doors.get());
    const auto other = Main(LevelMaterials::MaterialObj[1]);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, image) << "another image set's loader is read";
    EXPECT_EQ(other->GetPixels32(), image->GetPixels32());
}

// The level switch's material step reads the world controller's texture reader.
TEST_F(LevelMaterialsTest, theSwitchsMaterialStepUsesTheWorldsTextureReader) {
    WriteTr("W64.TR", 2, 64);
    WriteTr("F32.TR", 2, 32);
    auto* world = Hollowmark::GameWorldController::instance;
    ASSERT_NE(world, nullptr);
    world->texLoader = std::make_unique<TextureLoader>();
    Hollowmark::LevelSwitchServices::SetUpMaterials(*world);
    ASSERT_EQ(LevelMaterials::MaterialMasterList.size(), 260u);
    EXPECT_EQ(Main(LevelMaterials::MaterialMasterList[1])->GetPixel32(0, 0).r, BottomLeftIndex(64, 10));
}
