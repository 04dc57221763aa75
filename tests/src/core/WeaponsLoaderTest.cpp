/*
 * Tests the loader that turns a weapon image set, a position table and a colour map into
 * canvas-sized images cached by frame number. A loader reads its files as it is constructed, so
 * the files a test supplies are written to the DATA folder first. A coded unit goes through
 * MapIndex to a palette index and through PalsColour to the expected colour, so one pixel shows
 * both the placing and the map used. A position's Y runs from the canvas's bottom up to the
 * frame's top edge, which puts that edge at row height - Y from the top. Two plain tests check the
 * GK2 index lists and the decoder without files.
 */
#include "core/WeaponsLoader.h"

#include "core/GRLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/PaletteWriter.h"
#include "fixtures/RleWriter.h"
#include "fixtures/WeaponWriter.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color32;
using fixtures::ImageSetWriter;
using fixtures::WeaponPosition;
using Hollowmark::GKClass;
using Hollowmark::WeaponsLoader;
using Bytes = std::vector<uint8_t>;

namespace {

// Colour map 0 maps unit u to index 20 + u, map 1 to 120 + u.
int MapIndex(int map, int u) {
    return (map == 0 ? 20 : 120) + u;
}

class WeaponsLoaderTest : public ImageTest {
protected:
    // The same two maps are stored under both names, so this one constructor serves the GK1 tests
    // and, through the derived fixture, the GK2 ones.
    explicit WeaponsLoaderTest(const std::string& game = GKClass::GAME_GK1) : ImageTest(game) {
        std::array<fixtures::AuxGroup, 2> maps{};
        for (int u = 0; u < 16; ++u) {
            maps[0][static_cast<size_t>(u)] = static_cast<uint8_t>(MapIndex(0, u));
            maps[1][static_cast<size_t>(u)] = static_cast<uint8_t>(MapIndex(1, u));
        }
        const auto cm = fixtures::AuxPalFile(maps);
        folder.Write("DATA/WEAPONS.CM", cm);
        folder.Write("DATA/WEAP.CM", cm);
        UsePaletteStore();
    }

    // Pixel (x, y) of a canvas of height h, y counted from the top.
    static Color32 FromTop(const std::shared_ptr<engine::Texture2D>& t, int x, int y) {
        // Texture rows count from the bottom, hence the flip: on a canvas 112 high, y 72 from the
        // top reads row 39.
        return t->GetPixel32(x, t->height() - 1 - y);
    }
};

class WeaponsLoaderGK2Test : public WeaponsLoaderTest {
protected:
    WeaponsLoaderGK2Test() : WeaponsLoaderTest(GKClass::GAME_GK2) {}
};

// A 2 x 2 frame whose top-left pixel is unit u; coded in more than five units.
Bytes Patch(uint8_t unit) {
    // The right column is unit 15, which no caller passes as its own unit, so a frame drawn one
    // column off shows another colour where the tests look.
    return {unit, 15, unit, 15};
}

} // namespace

// Positions come in groups of 28, so frame 29 is the second of group 1 and takes entry 29 of the
// table. The loader is built with map 1, so unit 9 must show as index 129, not 29.
TEST_F(WeaponsLoaderTest, gk1FramesArePlacedOnTheCanvasByTheirGroupPositions) {
    ImageSetWriter gr;
    std::vector<WeaponPosition> positions(224);
    // Unit 3 everywhere except the first pixel: the 9 tells the top-left corner from the rest, so
    // a frame drawn upside down would fail.
    Bytes frame(4 * 20, 3);
    frame[0] = 9; // the frame's top-left pixel
    gr.AddRle4(4, 20, 0, frame);
    positions[0] = {10, 40};
    gr.AddRle4(2, 2, 0, Patch(5));
    positions[1] = {0, 2}; // the bottom-left corner
    // Fills frames 2 to 29, which makes the short record added after the loop frame 30.
    for (int n = 2; n < 30; ++n) {
        gr.AddRle4(2, 2, 0, Patch(4));
    }
    positions[29] = {100, 112}; // frame 1 of group 1: its top edge at the canvas's top
    // Fewer than six units: blank whatever they say.
    gr.AddRle4Units(3, 3, 0, std::vector<int>{3, 9, 0, 0, 0}, 5);
    folder.Write("DATA/WEAPONS.GR", gr.Bytes());
    folder.Write("DATA/WEAPONS.DAT", fixtures::WeaponsDatGK1(positions));

    WeaponsLoader weapons(1);
    ASSERT_EQ(weapons.ImageCache.size(), 32u); // 31 frames and one more
    const auto f0 = weapons.LoadImageAt(0);
    ASSERT_EQ(f0->width(), 172);
    ASSERT_EQ(f0->height(), 112);
    // X 10, Y 40, 20 rows high: canvas rows 72 to 91 from the top, columns 10 to 13.
    EXPECT_EQ(FromTop(f0, 10, 72), PalsColour(0, MapIndex(1, 9)));
    EXPECT_EQ(FromTop(f0, 13, 91), PalsColour(0, MapIndex(1, 3)));
    // Just above, just below and just right of the frame: each must stay clear, which fixes its
    // edges as well as its corners.
    EXPECT_EQ(FromTop(f0, 10, 71).a, 0);
    EXPECT_EQ(FromTop(f0, 10, 92).a, 0);
    EXPECT_EQ(FromTop(f0, 14, 80).a, 0);
    EXPECT_EQ(FromTop(weapons.LoadImageAt(1), 0, 110), PalsColour(0, MapIndex(1, 5)));
    EXPECT_EQ(FromTop(weapons.LoadImageAt(29), 100, 0), PalsColour(0, MapIndex(1, 4)));
    // A blank frame still has the full canvas size; only its pixels are transparent. That sets it
    // apart from a missing frame, whose image is one pixel wide.
    const auto blank = weapons.LoadImageAt(30);
    ASSERT_EQ(blank->width(), 172);
    for (const Color32& c : blank->GetPixels32()) {
        ASSERT_EQ(c.a, 0);
    }
    // The extra cache entry and a negative index both give the one-pixel image, so a caller gets a
    // usable texture for a number outside the set.
    EXPECT_EQ(weapons.LoadImageAt(31)->width(), 1);
    EXPECT_EQ(weapons.LoadImageAt(-1)->width(), 1);
}

// Three ranges meet here: frames 0 to 223 have positions in the file, 224 to 389 fall back to 0,
// 0, and from 390 on there is no position at all. The checks sit on both sides of 390.
TEST_F(WeaponsLoaderTest, gk1FramesPastThePositionTablesAreLoggedAndLeftUndrawn) {
    ImageSetWriter gr;
    for (int n = 0; n < 392; ++n) {
        gr.AddRle4(2, 2, 0, Patch(6));
    }
    folder.Write("DATA/WEAPONS.GR", gr.Bytes());
    folder.Write("DATA/WEAPONS.DAT", fixtures::WeaponsDatGK1(std::vector<WeaponPosition>(224, {50, 50})));
    testing_support::LogCapture log;
    WeaponsLoader weapons(0);
    // Y 50 on a canvas 112 high puts the top edge at row 62.
    EXPECT_EQ(FromTop(weapons.LoadImageAt(223), 50, 62), PalsColour(0, MapIndex(0, 6)));
    // Frames past the 224 placed ones sit at 0, 0: wholly below the canvas.
    EXPECT_EQ(weapons.LoadImageAt(389)->width(), 172);
    // With Y 0 the top edge would be row 112, one past the last row, so even the bottom row stays
    // clear.
    EXPECT_EQ(FromTop(weapons.LoadImageAt(389), 0, 111).a, 0);
    EXPECT_EQ(weapons.LoadImageAt(390)->width(), 1);
    EXPECT_EQ(weapons.LoadImageAt(391)->width(), 1);
    EXPECT_TRUE(log.Contains("frames from 390 on have no position")) << log.Joined();
}

// An image is shared only when both the record and the position agree. Frames 0, 1 and 3 do; frame
// 2 names the same record but sits at X 60, so it needs its own image.
TEST_F(WeaponsLoaderTest, framesNamingOneRecordAtOnePlaceShareOneImageAndBlankFramesShareOne) {
    ImageSetWriter gr;
    for (int n = 0; n < 4; ++n) {
        gr.AddRle4(2, 2, 0, Patch(5));
    }
    // Two blank records of different sizes and contents, which must still end up as one shared
    // image.
    gr.AddRle4Units(3, 3, 0, std::vector<int>{3, 9, 0, 0, 0}, 5);
    gr.AddRle4Units(4, 4, 0, std::vector<int>{7, 2, 0, 0, 0}, 5);
    gr.AddRle4(2, 2, 0, Patch(5)); // placed past the canvas's right edge: blank
    Bytes file = gr.Bytes();
    const auto first = static_cast<uint32_t>(gr.OffsetOf(0));
    for (size_t n = 1; n < 4; ++n) { // frames 1 to 3 name frame 0's record
        for (size_t b = 0; b < 4; ++b) {
            // The offset table starts at byte 3 with four bytes a frame, low byte first, so frame
            // 1's entry is bytes 7 to 10.
            file[3 + 4 * n + b] = static_cast<uint8_t>(first >> (8 * b));
        }
    }
    std::vector<WeaponPosition> positions(224, {10, 40});
    positions[2] = {60, 40};
    // X 200 lies beyond the canvas's 172 columns, so nothing of the frame is drawn and it joins
    // the blank ones.
    positions[6] = {200, 40};
    folder.Write("DATA/WEAPONS.GR", file);
    folder.Write("DATA/WEAPONS.DAT", fixtures::WeaponsDatGK1(positions));
    WeaponsLoader weapons(0);
    const auto f0 = weapons.LoadImageAt(0);
    EXPECT_EQ(weapons.LoadImageAt(1), f0);
    EXPECT_EQ(weapons.LoadImageAt(3), f0);
    const auto moved = weapons.LoadImageAt(2);
    EXPECT_NE(moved, f0);
    EXPECT_EQ(FromTop(f0, 10, 72), PalsColour(0, MapIndex(0, 5)));
    EXPECT_EQ(FromTop(moved, 60, 72), PalsColour(0, MapIndex(0, 5)));
    EXPECT_EQ(FromTop(moved, 10, 72).a, 0);
    EXPECT_EQ(weapons.LoadImageAt(5), weapons.LoadImageAt(4));
    EXPECT_EQ(weapons.LoadImageAt(6), weapons.LoadImageAt(4));
    EXPECT_EQ(weapons.LoadImageAt(4)->width(), 172);
}

TEST_F(WeaponsLoaderTest, codedDataThatEndsBeforeThePixelsLeavesTheRestTransparent) {
    ImageSetWriter gr;
    // A repeat record of seven 2s and nothing more, for a 4 x 4 frame.
    gr.AddRle4Units(4, 4, 0, std::vector<int>{7, 2, 0, 0, 0, 0});
    gr.AddRaw({8, 4, 4}); // a record cut off inside its header
    Bytes dat(448, 0);
    // The table holds 28 X values and then 28 Y values for a group, so frame 0's Y is byte 28. Y 4
    // puts the frame in rows 108 to 111.
    dat[28] = 4; // frame 0: X 0, Y 4
    folder.Write("DATA/WEAPONS.GR", gr.Bytes());
    folder.Write("DATA/WEAPONS.DAT", dat);
    testing_support::LogCapture log;
    WeaponsLoader weapons(0);
    const auto f0 = weapons.LoadImageAt(0);
    // The seventh and last pixel written is column 2 of row 109; column 3 is the first one left
    // clear.
    EXPECT_EQ(FromTop(f0, 2, 109), PalsColour(0, MapIndex(0, 2)));
    EXPECT_EQ(FromTop(f0, 3, 109).a, 0);
    EXPECT_EQ(FromTop(f0, 0, 111).a, 0);
    EXPECT_EQ(weapons.LoadImageAt(1)->width(), 1);
    EXPECT_TRUE(log.Contains("frame 1 at 0x")) << log.Joined();
}

TEST(WeaponsLoaderTable, gk2PositionsComeFromTheFixedIndexLists) {
    struct Case {
        int frame, x, y;
    };
    const Case cases[] = {{0, 35, 66},     {2, 37, 68},     {3, -1, -1},     {31, 132, 163},  {102, 335, 366},
                          {104, 337, 368}, {105, -1, -1},   {146, 446, 476}, {148, 448, 478}, {152, 450, 482},
                          {153, 451, 482}, {155, 520, 551}, {227, 725, 756}, {229, -1, -1}};
    // An X of -1 marks a frame that does not exist, so its Y entry is not compared.
    for (const Case& c : cases) {
        EXPECT_EQ(WeaponsLoader::XIndex[static_cast<size_t>(c.frame)], c.x) << c.frame;
        if (c.x >= 0) {
            EXPECT_EQ(WeaponsLoader::YIndex[static_cast<size_t>(c.frame)], c.y) << c.frame;
        }
    }
}

// The image set holds a record for each of the 230 frames, so a missing image here comes from the
// index lists and not from the file.
TEST_F(WeaponsLoaderGK2Test, gk2DrawsItsFramesOnTheLargerCanvasAndSkipsThoseThatDoNotExist) {
    ImageSetWriter gr;
    std::vector<WeaponPosition> positions(230);
    for (int n = 0; n < 230; ++n) {
        gr.AddRle4(2, 2, 0, Patch(static_cast<uint8_t>(1 + n % 14)));
        positions[static_cast<size_t>(n)] = {static_cast<uint8_t>(n % 200), static_cast<uint8_t>(2 + n % 100)};
    }
    folder.Write("DATA/WEAP.GR", gr.Bytes());
    folder.Write("DATA/WEAP.DAT", fixtures::WeapDatGK2(positions));
    WeaponsLoader weapons(0);
    ASSERT_EQ(weapons.ImageCache.size(), 231u);
    for (const int n : {0, 31, 146, 227}) {
        const auto frame = weapons.LoadImageAt(n);
        ASSERT_EQ(frame->width(), 208) << n;
        ASSERT_EQ(frame->height(), 128);
        // Frame 146, for example: X 146, Y 48, so row 128 - 48 = 80, and unit 1 + 146 % 14 = 7,
        // index 27.
        EXPECT_EQ(FromTop(frame, n % 200, 128 - (2 + n % 100)), PalsColour(0, MapIndex(0, 1 + n % 14))) << n;
    }
    // Frames 3 and 229 have -1 in XIndex. Their cache entries stay null, and LoadImageAt answers
    // with the one-pixel image instead.
    EXPECT_EQ(weapons.LoadImageAt(3)->width(), 1);
    EXPECT_EQ(weapons.ImageCache[229], nullptr);
}

TEST_F(WeaponsLoaderGK2Test, gk2FramesWhoseOffsetEntriesLiePastTheEndOfTheFileAreMissing) {
    ImageSetWriter gr;
    for (int n = 0; n < 3; ++n) {
        gr.AddRle4(2, 2, 0, Patch(static_cast<uint8_t>(1 + n)));
    }
    // After the 3 header bytes 39 remain, enough for 9 whole entries of 4. Frame 9's entry would
    // start at byte 39 and run past the end.
    const Bytes file = gr.Bytes(); // 3 + 12 + 3 * 9 bytes: room for 9 offset entries
    ASSERT_EQ(file.size(), 42u);
    folder.Write("DATA/WEAP.GR", file);
    folder.Write("DATA/WEAP.DAT", fixtures::WeapDatGK2(std::vector<WeaponPosition>(3, {10, 40})));
    testing_support::LogCapture log;
    WeaponsLoader weapons(0);
    ASSERT_EQ(weapons.ImageCache.size(), 231u);
    EXPECT_EQ(FromTop(weapons.LoadImageAt(2), 10, 88), PalsColour(0, MapIndex(0, 3)));
    // An entry past the end would read as offset 0, the set's header: those frames are not drawn from it.
    for (const int n : {9, 31, 227}) {
        EXPECT_EQ(weapons.LoadImageAt(n)->width(), 1) << n;
    }
    EXPECT_TRUE(log.Contains("offsets for 9 of the 230 frames")) << log.Joined();
}

TEST(WeaponsLoaderDecoder, unitsPastTheDataReadAsZeroToFinishTheLastRecordAndNothingMore) {
    // Unit u stands for index 100 + u, so pixels written from the zeros past the data show as 100.
    std::array<int, 16> aux{};
    // No unit maps to 0, so a 0 in the result is a pixel that was never written.
    for (int u = 0; u < 16; ++u) {
        aux[static_cast<size_t>(u)] = 100 + u;
    }
    struct Case {
        const char* name;
        Bytes units;
        Bytes pixels; // of a 6 x 1 frame, 1,000 units announced
    };
    // In the last case 4, 7 repeats unit 7 four times, 1, 1 is a run of one holding unit 1, and
    // the closing 2 opens a repeat group with no records behind it, which writes nothing.
    const Case cases[] = {
        {"a repeat of three whose value is past the data", {3}, {100, 100, 100, 0, 0, 0}},
        {"a run of three with one unit of data", {1, 3, 5}, {105, 100, 100, 0, 0, 0}},
        {"a repeat whose six-unit count ends past the data", {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"a repeat, a run of one, then a repeat group cut off", {4, 7, 1, 1, 2}, {107, 107, 107, 107, 101, 0}},
    };
    for (const auto& c : cases) {
        // The same units followed by the zeros themselves: the decoder's early end changes nothing.
        Bytes padded = c.units;
        padded.resize(1000, 0);
        // Far more units are announced than are held, so the end of the data, not the announced
        // count, is what has to stop the decoder.
        const auto shortData = Hollowmark::GRLoader::DecodeRLEBitmap(c.units, 1000, 6, 1, 4, aux);
        EXPECT_EQ(shortData, c.pixels) << c.name;
        EXPECT_EQ(Hollowmark::GRLoader::DecodeRLEBitmap(padded, 1000, 6, 1, 4, aux), c.pixels) << c.name;
    }
}

TEST_F(WeaponsLoaderTest, withoutItsFilesOrOutsideGk1AndGk2TheReaderHoldsNoFrames) {
    testing_support::LogCapture log;
    WeaponsLoader missing(0);
    EXPECT_EQ(missing.ImageCache.size(), 1u);
    EXPECT_EQ(missing.LoadImageAt(0)->width(), 1);
    EXPECT_TRUE(log.Contains("File not found")) << log.Joined();

    ImageSetWriter gr;
    gr.AddRle4(2, 2, 0, Patch(6));
    folder.Write("DATA/WEAPONS.GR", gr.Bytes());
    folder.Write("DATA/WEAPONS.DAT", Bytes(448, 0));
    // The files now exist, so the single cache entry can only come from the choice of game.
    GKClass::_RES = GKClass::GAME_GKDEMO;
    EXPECT_EQ(WeaponsLoader(0).ImageCache.size(), 1u);
}
