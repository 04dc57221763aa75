/*
 * Checks the Palette operations on a made-up ramp, then PaletteLoader on files written into a test
 * game folder. The ramp makes each entry recognisable by its red, so a rotation can be read off as
 * a list of numbers. Loader results are compared with colours computed straight from the fixture's
 * bytes, not with the loader's own output. Bad ranges, short files and missing files must leave
 * usable palettes and a log line.
 */
#include "core/Palette.h"
#include "core/PaletteLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/PaletteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using engine::Color32;
using Hollowmark::Palette;
using Hollowmark::PaletteLoader;

namespace {

// Entry i holds (i, 255 - i, i / 2), so every entry is told apart by its red.
Palette Ramp() {
    Palette pal;
    for (int i = 0; i < 256; ++i) {
        pal.red[i] = static_cast<uint8_t>(i);
        pal.green[i] = static_cast<uint8_t>(255 - i);
        pal.blue[i] = static_cast<uint8_t>(i / 2);
    }
    return pal;
}

// The span must lie within the palette, as the iterators are not checked. Callers take one entry
// more on each side of a cycled range to show that its neighbours stay put.
std::vector<int> Reds(const Palette& pal, int from, int count) {
    return {pal.red.begin() + from, pal.red.begin() + from + count};
}

// Adds nothing to ImageTest, whose constructor has already set the game folder and written
// "PALS.DAT" by the time a test body runs.
class PaletteLoaderTest : public ImageTest {};

} // namespace

// Alpha is 255 only when it is asked for and the index is not 0. The colour is filled in either
// way: entry 0 keeps its green of 255 while fully transparent.
TEST(Palette, ColorAtPixelIsOpaqueOnlyWithAlphaAndANonZeroIndex) {
    const Palette pal = Ramp();
    EXPECT_EQ(pal.ColorAtPixel(0, true), (Color32{0, 255, 0, 0}));
    EXPECT_EQ(pal.ColorAtPixel(5, true), (Color32{5, 250, 2, 255}));
    EXPECT_EQ(pal.ColorAtPixel(5, false), (Color32{5, 250, 2, 0}));
    EXPECT_EQ(Palette(16).ColorAtPixel(200, true), (Color32{0, 0, 0, 255})); // an index the palette lacks is black
}

TEST(Palette, cyclePaletteRotatesTheRangeTowardsTheFrontAndComesBackAfterItsLength) {
    Palette pal = Ramp();
    Palette::cyclePalette(&pal, 48, 16);
    EXPECT_EQ(Reds(pal, 47, 18),
              (std::vector<int>{47, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 48, 64}));
    // Green and blue have to move along with red: entry 63 now holds what was 48, and entry 48
    // what was 49.
    EXPECT_EQ(pal.green[63], 255 - 48);
    EXPECT_EQ(pal.blue[48], 49 / 2);
    // Counting starts at 1 because one step was taken above; 16 steps in all bring a range of 16
    // back to its start.
    for (int i = 1; i < 16; ++i) {
        Palette::cyclePalette(&pal, 48, 16);
    }
    EXPECT_EQ(pal.red, Ramp().red);
    EXPECT_EQ(pal.green, Ramp().green);

    // A range of one entry rotates onto itself.
    Palette::cyclePalette(&pal, 100, 1);
    EXPECT_EQ(pal.red, Ramp().red);
}

// Length 7 from 16 moves the eight entries 16 to 23, so it takes eight steps to come back, not
// seven: one here, six in the loop and a last one after it. The loop checks that no earlier step
// restores the ramp.
TEST(Palette, cyclePaletteReverseRotatesOneEntryMoreThanItsLengthTowardsTheBack) {
    Palette pal = Ramp();
    Palette::cyclePaletteReverse(&pal, 16, 7);
    EXPECT_EQ(Reds(pal, 15, 10), (std::vector<int>{15, 23, 16, 17, 18, 19, 20, 21, 22, 24}));
    for (int i = 1; i < 7; ++i) {
        Palette::cyclePaletteReverse(&pal, 16, 7);
        EXPECT_NE(pal.red, Ramp().red) << "after " << i + 1;
    }
    Palette::cyclePaletteReverse(&pal, 16, 7);
    EXPECT_EQ(pal.red, Ramp().red);
    EXPECT_EQ(pal.blue, Ramp().blue);
}

TEST(Palette, rangesOutsideThePaletteAreRefusedWhole) {
    testing_support::LogCapture log;
    Palette pal = Ramp();
    // 250 + 16 runs to 266, past the 256 entries. Nothing is moved, not even the part that would
    // fit, and each of the three refused calls logs one line.
    Palette::cyclePalette(&pal, 250, 16);
    Palette::cyclePaletteReverse(&pal, 249, 7); // touches entry 256
    Palette::cyclePalette(nullptr, 0, 4);
    EXPECT_EQ(pal.red, Ramp().red);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(Palette, toImageIsAPointFilteredRampWithPixelZeroTransparent) {
    const Palette pal = Ramp();
    const auto image = Palette::toImage(&pal);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 256);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->filterMode, engine::FilterMode::Point);
    // Pixel 0 keeps its colour and loses only its alpha, as ColorAtPixel does for index 0.
    EXPECT_EQ(image->GetPixel32(0, 0), (Color32{0, 255, 0, 0}));
    EXPECT_EQ(image->GetPixel32(200, 0), (Color32{200, 55, 100, 255}));

    testing_support::LogCapture log;
    EXPECT_FALSE(Palette::toImage(nullptr));
    EXPECT_TRUE(log.Contains("Null Palette in cyclePalette"));
}

// Palettes start 256 bytes apart but are 768 bytes long, so each shares bytes with the next two.
// The last one, 21, starts at 5376 and ends at 6144. Channels are multiplied by 4 when read, so 63
// becomes 252.
TEST_F(PaletteLoaderTest, readsTwentyTwoOverlappingPalettesOfSixBitChannels) {
    const PaletteLoader loader("DATA/PALS.DAT", -1);
    ASSERT_EQ(loader.Palettes.size(), 22u);
    const auto bytes = fixtures::StandardPalsDat();
    // Palette 1 starts at byte 256; the file's second 768-byte palette is palette 3.
    EXPECT_EQ(loader.Palettes[1].ColorAtPixel(0, false),
              (Color32{static_cast<uint8_t>(4 * bytes[256]), static_cast<uint8_t>(4 * bytes[257]),
                       static_cast<uint8_t>(4 * bytes[258]), 0}));
    // Palette 3 starts at byte 768, so its entry 7 begins at 768 + 21 = 789.
    EXPECT_EQ(loader.Palettes[3].ColorAtPixel(7, true), PalsColour(3, 7));
    EXPECT_EQ(loader.Palettes[21].ColorAtPixel(255, true), PalsColour(21, 255));
    EXPECT_EQ(loader.Palettes[0].red[63], 252); // 63 in the file
    EXPECT_EQ(loader.GreyScale.ColorAtPixel(77, true), (Color32{77, 77, 77, 255}));
    EXPECT_EQ(loader.Path, folder.BasePath() + "DATA/PALS.DAT");
}

TEST_F(PaletteLoaderTest, aShortOrMissingFileLeavesBlackPalettesAndTheGreyRamp) {
    testing_support::LogCapture log;
    auto bytes = fixtures::StandardPalsDat();
    // 1000 bytes hold palette 0 whole, bytes 0 to 767, but cut palette 1 short: its entry 248
    // would begin at 256 + 3 * 248 = 1000, the first byte missing.
    bytes.resize(1000);
    folder.Write("DATA/SHORT.DAT", bytes);
    const PaletteLoader shortFile("DATA/SHORT.DAT", -1);
    EXPECT_EQ(shortFile.Palettes[0].ColorAtPixel(255, true), PalsColour(0, 255));
    EXPECT_EQ(shortFile.Palettes[1].ColorAtPixel(248, true), (Color32{0, 0, 0, 255})); // byte 1000 on
    EXPECT_TRUE(log.Contains("SHORT.DAT: 1000 bytes"));

    const PaletteLoader missing("DATA/NONE.DAT", -1);
    EXPECT_FALSE(missing.DataLoaded);
    // All 22 palettes exist even without a file, so code that indexes them still finds a black
    // one.
    ASSERT_EQ(missing.Palettes.size(), 22u);
    EXPECT_EQ(missing.Palettes[5].ColorAtPixel(9, true), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(missing.GreyScale.red[200], 200);
    EXPECT_TRUE(log.Contains("File not found"));
}

TEST_F(PaletteLoaderTest, PaletteToImageShowsEveryColourOfThePalette) {
    PaletteLoader loader("DATA/PALS.DAT", -1);
    const auto image = loader.PaletteToImage(6);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 256);
    EXPECT_EQ(image->GetPixel32(255, 0), PalsColour(6, 255));
    EXPECT_EQ(image->GetPixel32(0, 0).a, 0);

    testing_support::LogCapture log;
    // A number past the last palette falls back to palette 0 and is logged, so the caller still
    // gets an image.
    EXPECT_EQ(loader.PaletteToImage(40)->GetPixel32(9, 0), PalsColour(0, 9));
    EXPECT_TRUE(log.Contains("no palette 40"));
}

TEST_F(PaletteLoaderTest, auxiliaryPalettesPickSixteenColoursOfAGamePalette) {
    // Each group lists sixteen indices into a game palette. Group 1 has distinct values at 1, 2, 3
    // and 15, so picking the wrong group or position shows up.
    const std::array<fixtures::AuxGroup, 2> groups{{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                    {0, 255, 17, 40, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 200}}};
    const std::string path = folder.Write("DATA/ALLPALS.DAT", fixtures::AuxPalFile(groups));
    const PaletteLoader loader("DATA/PALS.DAT", -1);

    const auto indices = PaletteLoader::LoadAuxilaryPalIndices(path, 1);
    EXPECT_EQ(indices[1], 255);
    EXPECT_EQ(indices[15], 200);
    // Entry k of the result is the game palette's entry indices[k]: group 1 holds 17 at position
    // 2, so entry 2 takes colour 17 of palette 3.
    const Palette aux = PaletteLoader::LoadAuxilaryPal(path, loader.Palettes[3], 1);
    ASSERT_EQ(aux.NoOfEntries(), 16);
    EXPECT_EQ(aux.ColorAtPixel(1, true), PalsColour(3, 255));
    EXPECT_EQ(aux.ColorAtPixel(2, true), PalsColour(3, 17));

    // Opened before the first request for the missing file, since that is the one request that
    // logs it.
    testing_support::LogCapture log;
    const auto none = PaletteLoader::LoadAuxilaryPalIndices(folder.BasePath() + "DATA/NONE.DAT", 1);
    EXPECT_EQ(none, (std::array<int, 16>{}));
    EXPECT_EQ(PaletteLoader::LoadAuxilaryPal(folder.BasePath() + "DATA/NONE.DAT", loader.Palettes[3], 0).red,
              std::vector<uint8_t>(16, 0));
    // Every image of a set asks again: a missing file is told once.
    for (int image = 0; image < 44; ++image) {
        // The palette number varies from 0 to 2 while the path stays the same, so the message is
        // held back per file and not per palette.
        PaletteLoader::LoadAuxilaryPalIndices(folder.BasePath() + "DATA/NONE.DAT", image % 3);
    }
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("File not found") != std::string::npos; }),
              1);
    // The file holds groups 0 and 1, so 2 is the first number past the end; it gives sixteen
    // zeros, as a missing file does, but with a message of its own.
    EXPECT_EQ(PaletteLoader::LoadAuxilaryPalIndices(path, 2), (std::array<int, 16>{}));
    EXPECT_TRUE(log.Contains("no auxiliary palette 2"));
}
