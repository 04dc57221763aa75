/*
 * Checks full-screen pictures of 320 x 200 index bytes, which come from one file each in GK1 and
 * from numbered blocks of a single archive in GK2. Each test writes its own files into the test
 * folder, loads by picture number and compares a few pixels with the palette expected for that
 * number. The two games fail differently: GK1 gives a placeholder 1 pixel wide, GK2 gives null.
 * Data shorter than a picture is still drawn, with index 0 for what is absent.
 */
#include "core/BytLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/TgaWriter.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color32;
using Hollowmark::BytLoader;
using Hollowmark::GKClass;
using Bytes = std::vector<uint8_t>;

namespace {

// A 320 x 200 picture whose top row runs 0, 1, 2, ... and whose other rows hold `fill`.
Bytes Picture(uint8_t fill) {
    Bytes bytes(320 * 200, fill);
    for (int x = 0; x < 320; ++x) {
        // The cast wraps, so column 256 starts again at 0. The tests look at low columns, where
        // index and column are equal.
        bytes[static_cast<size_t>(x)] = static_cast<uint8_t>(x);
    }
    return bytes;
}

class BytLoaderTest : public ImageTest {
protected:
    // The palette store is set up here, before any test body runs, because the loader finds its
    // palettes by number. The game name is passed on so that the GK2 fixture can reuse this
    // constructor.
    explicit BytLoaderTest(const std::string& game = GKClass::GAME_GK1) : ImageTest(game) { UsePaletteStore(); }
};

class BytLoaderGK2Test : public BytLoaderTest {
protected:
    BytLoaderGK2Test() : BytLoaderTest(GKClass::GAME_GK2) {}
};

} // namespace

TEST_F(BytLoaderTest, drawsEachGk1PictureWithItsOwnPaletteTopRowFirst) {
    struct Case {
        int picture;
        const char* file;
        int palette;
    };
    // Each row pairs a picture number with its file and palette; a mix-up of palettes shows
    // because PalsColour depends on the palette number.
    const Case cases[] = {{BytLoader::BLNKMAP_BYT, "BLNKMAP.BYT", 3}, {BytLoader::CHARGEN_BYT, "CHARGEN.BYT", 9},
                          {BytLoader::OPSCR_BYT, "OPSCR.BYT", 6},     {BytLoader::PRES1_BYT, "PRES1.BYT", 15},
                          {BytLoader::MAIN_BYT, "MAIN.BYT", 0},       {BytLoader::WIN1_BYT, "WIN1.BYT", 0}};
    BytLoader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write(std::string("DATA/") + c.file, Picture(77));
        const auto texture = loader.LoadImageAt(c.picture);
        ASSERT_EQ(texture->width(), 320);
        ASSERT_EQ(texture->height(), 200);
        // The menus ask without alpha: every pixel then carries alpha 0.
        EXPECT_EQ(At(texture, 5, 199), PalsColour(c.palette, 5, 0));
        EXPECT_EQ(At(texture, 5, 0), PalsColour(c.palette, 77, 0));
    }
    const auto withAlpha = loader.LoadImageAt(BytLoader::OPSCR_BYT, true);
    EXPECT_EQ(At(withAlpha, 0, 199).a, 0); // index 0 transparent
    EXPECT_EQ(At(withAlpha, 5, 199), PalsColour(6, 5));
}

TEST_F(BytLoaderTest, win2NamesAPaletteTheStoreLacksAndIsDrawnWithPaletteZero) {
    folder.Write("DATA/WIN2.BYT", Picture(9));
    // The capture must exist before the load, as the fallback to palette 0 is reported during it.
    testing_support::LogCapture log;
    const auto texture = BytLoader().LoadImageAt(BytLoader::WIN2_BYT, true);
    EXPECT_EQ(At(texture, 0, 0), PalsColour(0, 9));
    EXPECT_TRUE(log.Contains("Palette 22 is not in the store: palette 0 used")) << log.Joined();
}

TEST_F(BytLoaderTest, aGk1ReplacementFolderSuppliesItsPictureAs001) {
    folder.Write("DATA/MAIN.BYT", Picture(9));
    const std::vector<Color32> pixels{{10, 20, 30, 255}, {40, 50, 60, 255}};
    // The folder is the picture's file name with its dot turned into an underscore.
    folder.Write("DATA/MAIN_BYT/001.tga", fixtures::Tga(2, 1, 32, pixels));
    const auto texture = BytLoader().LoadImageAt(BytLoader::MAIN_BYT);
    // A width of 2 and not 320 shows that the replacement won although MAIN.BYT is also there. The
    // load asks for no alpha, yet the file's own alpha of 255 is kept.
    ASSERT_EQ(texture->width(), 2);
    EXPECT_EQ(At(texture, 1, 0), pixels[1]);
}

TEST_F(BytLoaderTest, aMissingOrShortGk1PictureIsLoggedAndNeverReadPastItsEnd) {
    testing_support::LogCapture log;
    BytLoader loader;
    EXPECT_EQ(loader.LoadImageAt(BytLoader::CONV_BYT)->width(), 1);
    // 10 and -1 lie outside the GK1 picture numbers and get the same placeholder as an absent
    // file.
    EXPECT_EQ(loader.LoadImageAt(10)->width(), 1);
    EXPECT_EQ(loader.LoadImageAt(-1)->width(), 1);
    // The same loader failed on this picture a moment ago; now that the file exists it must be
    // read, so the failure may not be remembered.
    folder.Write("DATA/CONV.BYT", Bytes(320, 5)); // the top row only
    const auto shortPicture = loader.LoadImageAt(BytLoader::CONV_BYT, true);
    EXPECT_EQ(At(shortPicture, 3, 199), PalsColour(0, 5));
    // Row 198 is the first without data, so it is index 0, which is transparent because alpha was
    // asked for.
    EXPECT_EQ(At(shortPicture, 3, 198).a, 0);
    EXPECT_TRUE(log.Contains("320 bytes of the picture's 64000")) << log.Joined();
}

TEST_F(BytLoaderGK2Test, drawsArchiveBlocksPlainOrCompressedAndGivesNoneForAMissingOne) {
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    for (int n = 0; n < 8; ++n) {
        fixtures::ArkWriter::Block block;
        // The fill 100 + n identifies the block, so reading a neighbour would give a different
        // colour in the lower rows.
        block.Bytes = Picture(static_cast<uint8_t>(100 + n));
        // Block 6 is stored compressed and block 2 is left empty; the others are plain.
        block.Compress = n == 6;
        block.Empty = n == 2;
        ark.Add(block);
    }
    ASSERT_TRUE(ark.Write(folder.PathOf("DATA/BYT.ARK")));
    const std::vector<Color32> pixels{{1, 2, 3, 255}};
    // Replacements for the archive are numbered by picture, here 005, while a GK1 folder holds its
    // one picture as 001.
    folder.Write("DATA/BYT_ARK/005.tga", fixtures::Tga(1, 1, 32, pixels));

    BytLoader loader;
    // Picture 4 is block 4 with palette 0, not GK1's OPSCR.BYT with palette 6.
    const auto plain = loader.LoadImageAt(4, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(At(plain, 7, 199), PalsColour(0, 7));
    EXPECT_EQ(At(plain, 7, 0), PalsColour(0, 104));
    const auto packed = loader.LoadImageAt(6, true);
    ASSERT_NE(packed, nullptr);
    // Index 106 proves that block 6 was unpacked and its lower rows reached; picture 6 uses
    // palette 15.
    EXPECT_EQ(At(packed, 7, 0), PalsColour(15, 106));
    EXPECT_EQ(loader.LoadImageAt(5)->width(), 1); // the replacement
    EXPECT_EQ(At(loader.LoadImageAt(5), 0, 0), pixels[0]);

    testing_support::LogCapture log;
    // An empty block, a number one past the last block and a negative number all give null.
    EXPECT_EQ(loader.LoadImageAt(2), nullptr);
    EXPECT_EQ(loader.LoadImageAt(8), nullptr);
    EXPECT_EQ(loader.LoadImageAt(-3), nullptr);
    EXPECT_TRUE(log.Contains("no picture 8 among its 8 blocks")) << log.Joined();
}

TEST_F(BytLoaderGK2Test, aMissingOrDamagedArchiveGivesNoneWithoutReadingOutsideIt) {
    testing_support::LogCapture log;
    BytLoader loader;
    EXPECT_EQ(loader.LoadImageAt(0), nullptr);
    EXPECT_TRUE(log.Contains("File not found")) << log.Joined();

    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    fixtures::ArkWriter::Block far;
    far.Bytes = Bytes(10, 1);
    // Offset 1048576 lies far beyond this small archive, so the block has to be refused before any
    // of its bytes are read.
    far.OffsetWord = 1 << 20;
    ark.Add(far);
    ark.Add(Bytes(100, 3)); // short of a picture
    ASSERT_TRUE(ark.Write(folder.PathOf("DATA/BYT.ARK")));
    EXPECT_EQ(loader.LoadImageAt(0), nullptr);
    const auto cut = loader.LoadImageAt(1, true);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(At(cut, 0, 0).a, 0);
    // Column 99 of the top row is the last of the 100 bytes present; the bottom row has none and
    // comes out transparent.
    EXPECT_EQ(At(cut, 99, 199), PalsColour(0, 3));
    EXPECT_TRUE(log.Contains("runs past the end of the file")) << log.Joined();
}
