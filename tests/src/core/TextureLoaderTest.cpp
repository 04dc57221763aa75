/*
 * Exercises the path from a texture index to an image: the game id and index choose a texture
 * file, its bytes become palette indices or colours, and a TGA from a replacement folder may take
 * their place. The fixture writes small files with predictable patterns, so the expected pixel can
 * be computed from its position. Separate tests cover the Voltan chunks, the derivation of normal
 * maps and the TGA reader that supplies replacements. Requests that cannot be met give a blank
 * image, or no image where a relief picture, chunk or TGA is refused.
 */
#include "core/TextureLoader.h"
#include "core/TGALoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/TextureWriter.h"
#include "fixtures/TgaWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using engine::Color32;
using engine::Texture2D;
using Hollowmark::GKClass;
using Hollowmark::TextureLoader;
using Hollowmark::TGALoader;
using Bytes = std::vector<uint8_t>;

namespace {

// The palette store has to be ready before a loader turns indices into colours, so the constructor
// sets it up for each test.
class TextureLoaderTest : public ImageTest {
protected:
    TextureLoaderTest() { UsePaletteStore(); }

    // Two textures in each file, patterns told apart by their seeds.
    void WriteTextures(const std::string& wall, const std::string& floor, int floorSide) {
        // Seeds 0 and 100 mark the walls, 50 and 150 the floors. A pixel from the wrong file or
        // the wrong slot therefore shows a different index.
        folder.Write("DATA/" + wall, fixtures::TrFile(std::vector<Bytes>{fixtures::PatternTexture(64, 0),
                                                                         fixtures::PatternTexture(64, 100)}));
        if (!floor.empty()) {
            folder.Write("DATA/" + floor,
                         fixtures::TrFile(std::vector<Bytes>{fixtures::PatternTexture(floorSide, 50),
                                                             fixtures::PatternTexture(floorSide, 150)}));
        }
    }

    // The index a pattern texture shows at (x, y) counted from the bottom.
    static int PatternIndex(int side, int seed, int x, int y) { return (seed + x + (side - 1 - y) * side) % 256; }
};

std::shared_ptr<Texture2D> Uniform(int w, int h, Color32 c) {
    auto t = Texture2D::Create(w, h);
    t->Fill(c);
    return t;
}

} // namespace

TEST_F(TextureLoaderTest, ModPathNamesTheReplacementFolderOfEachGame) {
    // A reference into the fixture's folder, which outlives the cases built from it.
    const std::string& base = folder.BasePath();
    struct Case {
        const std::string& game;
        int index;
        std::string expected;
    };
    // The name carries the full texture index, so floor 215 is 215.tga and not 005.tga. Three
    // digits are a minimum, as 1234 shows. The rows for 47 and 48 sit on either side of the demo's
    // split, and Voltan has no replacement folder.
    const Case cases[] = {
        {GKClass::GAME_GK1, 5, base + "DATA/W64_TR/005.tga"},
        {GKClass::GAME_GK1, 215, base + "DATA/F32_TR/215.tga"},
        {GKClass::GAME_GK1, 1234, base + "DATA/F32_TR/1234.tga"},
        {GKClass::GAME_GKDEMO, 47, base + "DATA/DW64_TR/047.tga"},
        {GKClass::GAME_GKDEMO, 48, base + "DATA/DF32_TR/048.tga"},
        {GKClass::GAME_GK2, 215, base + "DATA/T64_TR/215.tga"},
        {GKClass::GAME_VOLTAN, 5, ""},
    };
    for (const auto& c : cases) {
        GKClass::_RES = c.game;
        TextureLoader loader;
        EXPECT_EQ(loader.ModPath(c.index), c.expected) << c.game << " " << c.index;
        // None of these folders has been created, so a new loader leaves replacements switched
        // off.
        EXPECT_FALSE(loader.LoadMod);
    }
}

TEST_F(TextureLoaderTest, wallsComeBeforeTheSplitAndFloorsAfterIt) {
    WriteTextures("W64.TR", "F32.TR", 32);
    TextureLoader gk1;
    const auto wall = gk1.LoadImageAt(1);
    ASSERT_EQ(wall->width(), 64);
    EXPECT_EQ(At(wall, 5, 60), PalsColour(0, PatternIndex(64, 100, 5, 60), 0)); // drawn without transparency
    // GK1 floors start at 210, so 211 is the second texture of the floor file, the one with seed
    // 150.
    const auto floor = gk1.LoadImageAt(211);
    ASSERT_EQ(floor->width(), 32);
    EXPECT_EQ(At(floor, 3, 4), PalsColour(0, PatternIndex(32, 150, 3, 4), 0));
    // The top left pixel of the first floor texture is the first byte stored, so it equals the
    // seed, 50.
    EXPECT_EQ(At(gk1.LoadImageAt(210), 0, 31), PalsColour(0, 50, 0));

    // The id changes before the next loader is constructed; a loader is used for one game
    // throughout this test.
    GKClass::_RES = GKClass::GAME_GKDEMO;
    WriteTextures("DW64.TR", "DF32.TR", 32);
    TextureLoader gk0;
    EXPECT_EQ(gk0.LoadImageAt(48)->width(), 32);
    EXPECT_EQ(gk0.TextureSplit, 48);
    // The stored path has "--" where the file on disk has a directory separator.
    EXPECT_EQ(gk0.pathTexW_GK1, "DATA--DW64.TR");

    GKClass::_RES = GKClass::GAME_GK2;
    folder.Write("DATA/T64.TR", fixtures::TrFile(std::vector<Bytes>{fixtures::PatternTexture(64, 7)}));
    TextureLoader gk2;
    EXPECT_EQ(At(gk2.LoadImageAt(0), 0, 63), PalsColour(0, 7, 0));
    // GK2 has a single file with no split, and its floors are 64 pixels wide instead of 32.
    EXPECT_EQ(gk2.FloorDim, 64);
}

TEST_F(TextureLoaderTest, textureTypesGiveIndicesPaletteColoursOrTheReliefImage) {
    WriteTextures("W64.TR", "F32.TR", 32);
    const std::vector<Color32> relief{{1, 2, 3, 255}};
    // The folder must exist before the loader is constructed, since LoadMod is already checked
    // right after construction.
    folder.Write("DATA/W64_TR/001_normal.tga", fixtures::Tga(1, 1, 32, relief));
    TextureLoader loader;
    EXPECT_TRUE(loader.LoadMod);
    const int index = PatternIndex(64, 100, 9, 9);
    const auto u8 = static_cast<uint8_t>(index);
    // Type 1 puts the raw palette index into red, green and blue with alpha 0. Here it is 100 + 9
    // + 54 * 64 = 3565, which wraps to 237.
    EXPECT_EQ(At(loader.LoadImageAt(1, 1), 9, 9), (Color32{u8, u8, u8, 0}));
    EXPECT_EQ(At(loader.LoadImageAt(1, 0), 9, 9), PalsColour(0, index, 0));
    const auto normal = loader.LoadImageAt(1, 2);
    ASSERT_TRUE(normal);
    EXPECT_EQ(At(normal, 0, 0), relief[0]);
    // Type 2 gives no image when there is no relief file for the index; it does not fall back to
    // the plain texture.
    EXPECT_FALSE(loader.LoadImageAt(0, 2));
}

TEST_F(TextureLoaderTest, replacementsAreLookedUpAfterTheFileForGK1AndBeforeItForGK2) {
    const std::vector<Color32> art{{200, 100, 50, 255}};
    folder.Write("DATA/W64_TR/001.tga", fixtures::Tga(1, 1, 24, art));
    folder.Write("DATA/F32_TR/211.tga", fixtures::Tga(1, 1, 24, art));
    folder.Write("DATA/T64_TR/001.tga", fixtures::Tga(1, 1, 24, art));

    testing_support::LogCapture log;
    TextureLoader gk1;
    // The replacement 001.tga exists, but GK1 reads the texture file first and gives up when that
    // is missing.
    EXPECT_EQ(At(gk1.LoadImageAt(1), 0, 0), (Color32{0, 0, 0, 0})); // no wall file: blank
    EXPECT_TRUE(log.Contains("W64.TR"));
    // The failed read is not remembered, so the same loader succeeds once the file is there.
    WriteTextures("W64.TR", "F32.TR", 32); // the next request reads the file again
    EXPECT_EQ(At(gk1.LoadImageAt(1), 0, 0), art[0]);
    EXPECT_EQ(At(gk1.LoadImageAt(211), 0, 0), art[0]);
    EXPECT_EQ(gk1.LoadImageAt(0)->width(), 64);

    GKClass::_RES = GKClass::GAME_GK2;
    TextureLoader gk2;
    EXPECT_EQ(At(gk2.LoadImageAt(1), 0, 0), art[0]); // shown although T64.TR is missing
    // Index 2 has neither a replacement nor a texture file, which leaves the blank image of width
    // 1.
    EXPECT_EQ(gk2.LoadImageAt(2)->width(), 1);
}

TEST_F(TextureLoaderTest, aTextureOutsideItsFileIsABlankImage) {
    WriteTextures("W64.TR", "F32.TR", 32);
    // Replaces the wall file with one that holds a single texture and lacks its last byte.
    auto cut = fixtures::TrFile(std::vector<Bytes>{fixtures::PatternTexture(64, 0)});
    cut.resize(cut.size() - 1);
    folder.Write("DATA/W64.TR", cut);
    testing_support::LogCapture log;
    TextureLoader loader;
    // 0 is the shortened texture, 7 lies beyond the one the file holds, and -3 is negative. 300
    // becomes floor 90 in a file of two.
    for (const int index : {0, 7, -3, 300}) {
        EXPECT_EQ(loader.LoadImageAt(index)->width(), 1) << index;
    }
    EXPECT_TRUE(log.Contains("lies outside the file"));
}

TEST_F(TextureLoaderTest, voltanTexturesAreBitmapChunksCodedOrPlain) {
    Bytes pixels(6);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Gives 1, 6, 11, 16, 20, 25: six different values, so a swapped row or column is noticed.
        pixels[i] = static_cast<uint8_t>(i * 5 + (i > 3 ? 0 : 1));
    }
    const auto& pal = Hollowmark::ArtLoader::StorePalette(0);
    for (const bool compressed : {true, false}) {
        const auto t =
            TextureLoader::DecodeVoltanTexture(fixtures::VoltanTextureChunk(3, 2, pixels, compressed), pal, "v");
        ASSERT_TRUE(t) << compressed;
        EXPECT_EQ(t->width(), 3);
        // The chunk stores the top row first. In a picture of 3 by 2, pixel 2 is the right end of
        // the top row, (2, 1), and pixel 3 starts the bottom row, (0, 0).
        EXPECT_EQ(At(t, 2, 1), PalsColour(0, pixels[2]));
        EXPECT_EQ(At(t, 0, 0), PalsColour(0, pixels[3]));
    }
    // A width of zero gives no texture, and neither does the six-byte chunk on the next line.
    EXPECT_FALSE(TextureLoader::DecodeVoltanTexture(fixtures::VoltanTextureChunk(0, 2, {}, false), pal, "v"));
    EXPECT_FALSE(TextureLoader::DecodeVoltanTexture(Bytes{0, 0, 200, 0, 0, 0}, pal, "v"));
}

TEST(TextureLoader, NormalMapTakesTheLuminanceSlopesWithItsStrengthKeptToTen) {
    const auto flat = TextureLoader::NormalMap(Uniform(4, 4, {90, 30, 200, 255}), 1.0f);
    ASSERT_EQ(flat->width(), 4);
    for (const auto& p : flat->GetPixels32()) {
        // Without a slope both directions are (0 + 1) / 2, which rounds to 128. Blue is always
        // full, and alpha repeats the vertical slope held in green.
        EXPECT_EQ(p, (Color32{128, 128, 255, 128}));
    }
    // Its mip levels go down to 1 x 1 and keep the flat slope.
    ASSERT_EQ(flat->mipLevelCount(), 3);
    EXPECT_EQ(flat->mipPixels(2)[0], (Color32{128, 128, 255, 128}));

    // A bright column at x = 1 of a clamped picture: its left neighbour slopes one way, its right the other.
    auto stripe = Uniform(3, 1, {0, 0, 0, 255});
    stripe->wrapMode = engine::WrapMode::Clamp;
    stripe->SetPixel(1, 0, Color32{255, 255, 255, 255});
    const auto weak = TextureLoader::NormalMap(stripe, 0.5f);
    EXPECT_EQ(weak->GetPixel32(0, 0).r, 64);  // (0 - 0.5 + 1) / 2
    EXPECT_EQ(weak->GetPixel32(2, 0).r, 191); // (0.5 - 0 + 1) / 2
    // Strengths above 10 are treated as 10, and a negative one as 0, which flattens the stripe
    // completely.
    EXPECT_EQ(TextureLoader::NormalMap(stripe, 25.0f)->GetPixels32(),
              TextureLoader::NormalMap(stripe, 10.0f)->GetPixels32());
    EXPECT_EQ(TextureLoader::NormalMap(stripe, -2.0f)->GetPixel32(0, 0), (Color32{128, 128, 255, 128}));

    // Every pixel, edges included, takes its neighbours as the picture's own wrapped reads give them.
    for (const auto mode : {engine::WrapMode::Clamp, engine::WrapMode::Repeat}) {
        auto picture = Uniform(5, 3, {0, 0, 0, 255});
        picture->wrapMode = mode;
        for (int i = 0; i < 15; ++i) {
            // The multiplication spreads the values so that neighbours differ, and the three
            // channels vary separately, so a wrong luminance weight changes the result.
            const auto v = static_cast<uint8_t>(i * 53 % 256);
            picture->SetPixel(i % 5, i / 5,
                              Color32{v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2), 255});
        }
        auto lum = [&](int x, int y) {
            const engine::Color c = picture->GetPixel(x, y);
            return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        };
        const float s = 3.0f;
        const auto normal = TextureLoader::NormalMap(picture, s);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Each reading is scaled before the subtraction. Factoring out s could round
                // differently in float, and the bytes are compared exactly.
                const float dx = (s * lum(x - 1, y) - s * lum(x + 1, y) + 1.0f) * 0.5f;
                const float dy = (s * lum(x, y - 1) - s * lum(x, y + 1) + 1.0f) * 0.5f;
                EXPECT_EQ(normal->GetPixel32(x, y), engine::Color(dx, dy, 1.0f, dy).ToColor32()) << x << "," << y;
            }
        }
    }
}

TEST(TGALoader, readsTrueColourPixelsBottomRowFirstWith24BitPixelsOpaque) {
    // Stored blue, green, red: 10 20 30 is red 30, green 20, blue 10.
    const std::vector<Color32> pixels{{30, 20, 10, 0}, {1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // The source pixels have alpha 0, which a 24-bit file cannot carry; the reader fills in 255.
    const auto rgb = TGALoader::LoadTGA(fixtures::Tga(2, 2, 24, pixels));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetPixel32(0, 0), (Color32{30, 20, 10, 255}));
    EXPECT_EQ(rgb->GetPixel32(0, 1), (Color32{4, 5, 6, 255})); // file pixel 2 is (0, 1)
    EXPECT_EQ(rgb->filterMode, engine::FilterMode::Point);

    const std::vector<Color32> rgba{{30, 20, 10, 77}};
    std::istringstream stream(
        [&] {
            // The bytes are held in a local because both iterators must come from the same vector.
            // Two separate calls would pair the start of one with the end of another.
            const auto bytes = fixtures::Tga(1, 1, 32, rgba);
            return std::string(bytes.begin(), bytes.end());
        }(),
        std::ios::binary);
    const auto withAlpha = TGALoader::LoadTGA(stream);
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ(withAlpha->GetPixel32(0, 0), rgba[0]);
}

TEST(TGALoader, otherDepthsShortFilesAndMissingFilesGiveNone) {
    testing_support::LogCapture log;
    const std::vector<Color32> pixels(4);
    EXPECT_FALSE(TGALoader::LoadTGA(fixtures::Tga(2, 2, 16, pixels)));
    EXPECT_TRUE(log.Contains("TGA texture has non 32/24 bit depth."));
    // One missing byte is enough to refuse the whole picture; no partly filled texture is
    // returned. The three bytes tried next are too few even for a TGA header, which has 18.
    auto cut = fixtures::Tga(2, 2, 32, pixels);
    cut.pop_back();
    EXPECT_FALSE(TGALoader::LoadTGA(cut));
    EXPECT_FALSE(TGALoader::LoadTGA(Bytes{0, 0, 2}));
    EXPECT_FALSE(TGALoader::LoadTGA(std::string("/nonexistent/005.tga")));
}
