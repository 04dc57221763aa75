/*
 * Checks how raw index bytes become textures, using small buffers whose expected pixels can be
 * worked out by hand. The plain tests pass bytes and a palette straight to static loader methods,
 * while the fixture tests need the palette store or the test folder that ImageTest provides.
 * Texture row 0 is the bottom one and image data starts with the top row, so many expectations
 * hinge on which end a row lands at. The two decoders are fed hand-coded streams, including
 * truncated ones, and one of them also has to undo what the fixture encoder produced. Bad input
 * should end in index 0, a 1-pixel placeholder or a log entry.
 */
#include "core/ArtLoader.h"
#include "core/Palette.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/RleWriter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using engine::Color32;
using engine::Texture2D;
using Hollowmark::ArtLoader;
using Hollowmark::Palette;
using Bytes = std::vector<uint8_t>;

namespace {

// Entry i holds (i, 2i, 3i) in 8 bits.
Palette Steps() {
    Palette pal;
    for (int i = 0; i < 256; ++i) {
        pal.red[i] = static_cast<uint8_t>(i);
        // The cast wraps modulo 256, so entry 240 is (240, 224, 208): 480 - 256 = 224 and 720 -
        // 512 = 208. Expected colours above index 85 must take this into account.
        pal.green[i] = static_cast<uint8_t>(2 * i);
        pal.blue[i] = static_cast<uint8_t>(3 * i);
    }
    return pal;
}

// Pixels are given row by row from the bottom row up, so the vector must hold w * h colours in
// that order.
std::shared_ptr<Texture2D> Picture(int w, int h, std::vector<Color32> pixels) {
    auto t = Texture2D::Create(w, h);
    t->SetPixels32(pixels);
    return t;
}

// One number identifies an opaque pixel, which lets the copy and rotation tests list whole
// pictures as short sequences.
Color32 Grey(uint8_t v) {
    return {v, v, v, 255};
}

// Used by the tests that need the palette store or loader files; tests that hand over their own
// palette use plain TEST.
class ArtLoaderTest : public ImageTest {};

} // namespace

TEST(ArtLoader, ImageDrawsTheFirstDataRowAtTheTop) {
    const Bytes data{9, 9, 1, 2, 3, 4, 5, 6}; // two rows of three after a 2-byte lead
    // Offset 2 skips the lead, so the first row is 1, 2, 3 and the second 4, 5, 6. The first one
    // ends up at y = 1, because y = 0 is the bottom.
    const auto image = ArtLoader::Image(data, 2, 3, 2, "label", Steps(), true);
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    EXPECT_EQ(image->name, "label");
    EXPECT_EQ(image->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(image->GetPixel32(0, 1), (Color32{1, 2, 3, 255}));   // row A on top
    EXPECT_EQ(image->GetPixel32(2, 0), (Color32{6, 12, 18, 255})); // row B at the bottom

    // Elements beyond the buffer draw as index 0.
    const auto cut = ArtLoader::Image(data, 6, 3, 1, "cut", Steps(), true);
    // Offset 6 leaves two bytes, 5 and 6, for three pixels. Column 1 is the last byte, index 6,
    // and column 2 has no byte behind it.
    EXPECT_EQ(cut->GetPixel32(1, 0), (Color32{6, 12, 18, 255}));
    EXPECT_EQ(cut->GetPixel32(2, 0), (Color32{0, 0, 0, 0}));

    // Rows before the buffer's start, across either end or wholly past it: outside elements are index 0.
    struct Case {
        int64_t offset;
        int width;
        std::vector<int> row; // the top row's indices, -1 for index 0 drawn transparent
    };
    // The buffer holds offsets 0 to 7. Offset -2 with width 4 covers -2 to 1, so two missing
    // elements come before the two 9s; offset -1 with width 10 covers -1 to 8 and overhangs both
    // ends by one.
    const Case cases[] = {{-2, 4, {-1, -1, 9, 9}},
                          {-9, 3, {-1, -1, -1}},
                          {5, 4, {4, 5, 6, -1}},
                          {40, 2, {-1, -1}},
                          {-1, 10, {-1, 9, 9, 1, 2, 3, 4, 5, 6, -1}}};
    for (const Case& c : cases) {
        const auto row = ArtLoader::Image(data, c.offset, c.width, 1, "row", Steps(), true);
        for (int x = 0; x < c.width; ++x) {
            const int v = c.row[static_cast<size_t>(x)];
            // Index 0 is expected fully transparent because the call asks for alpha; other values
            // follow the (v, 2v, 3v) palette.
            const Color32 want =
                v < 0 ? Color32{0, 0, 0, 0}
                      : Color32{static_cast<uint8_t>(v), static_cast<uint8_t>(2 * v), static_cast<uint8_t>(3 * v), 255};
            EXPECT_EQ(row->GetPixel32(x, 0), want) << c.offset << " " << x;
        }
    }

    testing_support::LogCapture log;
    // A zero width cannot make a texture, so the result is a placeholder 1 pixel wide and the
    // refused size goes to the log as width x height.
    EXPECT_EQ(ArtLoader::Image(data, 0, 0, 5, "empty", Steps(), true)->width(), 1);
    EXPECT_TRUE(log.Contains("size 0x5"));
}

// The grey ramp (the level's palette-index textures) is worked out rather than looked up: it must draw exactly what
// the lookup draws. A palette that differs from the ramp only in an entry the data never uses goes the lookup way.
TEST(ArtLoader, theGreyRampDrawsWhatTheTableLookupDraws) {
    Bytes data(600);
    for (size_t i = 0; i < data.size(); ++i) {
        // 7 and 255 share no factor, so any 255 successive elements run through 0 to 254 once
        // each. 600 elements therefore cover every index that both palettes agree on.
        data[i] = static_cast<uint8_t>((i * 7) % 255); // every index but 255
    }
    const Palette grey = Palette::MakeGreyScale();
    Palette almost = grey;
    // This single changed entry makes the palette differ from the ramp, while no pixel can show
    // the difference as long as the data avoids 255.
    almost.red[255] = 1;
    struct Case {
        int64_t offset;
        int width;
        int height;
    };
    // The cases cover a picture inside the buffer (37 * 16 = 592 of 600 bytes), a start 50 bytes
    // early, an end past the buffer (560 + 85 = 645), a single pixel, and 768 pixels overhanging
    // both ends. Both ways of drawing must treat the outside elements alike.
    const Case cases[] = {{0, 37, 16}, {-50, 33, 9}, {560, 17, 5}, {3, 1, 1}, {-5, 64, 12}};
    for (const bool alpha : {false, true}) {
        for (const Case& c : cases) {
            const auto fast = ArtLoader::Image(data, c.offset, c.width, c.height, "g", grey, alpha);
            const auto looked = ArtLoader::Image(data, c.offset, c.width, c.height, "g", almost, alpha);
            // Whole pixel arrays are compared, so a difference in alpha or at an edge counts as
            // much as one in colour.
            EXPECT_EQ(fast->GetPixels32(), looked->GetPixels32()) << alpha << " " << c.offset << " " << c.width;
        }
    }
    const auto image = ArtLoader::Image(data, 0, 2, 1, "g", grey, true);
    // The comparison above could pass with both results wrong, so a few pixels are also checked
    // against fixed values: data[0] is 0 and data[1] is 7.
    EXPECT_EQ(image->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(image->GetPixel32(1, 0), (Color32{7, 7, 7, 255}));
    // Without alpha the colour stays the same and only the alpha byte becomes 0.
    EXPECT_EQ(ArtLoader::Image(data, 1, 1, 1, "g", grey, false)->GetPixel32(0, 0), (Color32{7, 7, 7, 0}));
}

TEST(ArtLoader, transferColoursReplaceTheirIndicesButIndexZeroStaysTransparent) {
    const Bytes indices{0, 240, 249, 244, 248, 251, 252, 253, 5};
    // The last argument switches the fixed colours on; the call at the end of this test omits it
    // and gets palette colours.
    const auto on = ArtLoader::Image(indices, 0, 9, 1, "x", Steps(), true, true);
    // The entries follow the order of the indices: 240 and 249 share one colour, 251 and 253
    // another, and 5 is an ordinary index that keeps its palette colour and full alpha.
    const std::vector<Color32> expected{{0, 0, 0, 0},        {252, 56, 76, 40}, {252, 56, 76, 40},
                                        {92, 92, 252, 40},   {96, 172, 84, 40}, {4, 4, 4, 40},
                                        {204, 204, 220, 40}, {4, 4, 4, 40},     {5, 10, 15, 255}};
    EXPECT_EQ(on->GetPixels32(), expected);

    // Without alpha the fixed colours still carry alpha 40; every other pixel alpha 0.
    const auto noAlpha = ArtLoader::Image(indices, 0, 9, 1, "x", Steps(), false, true);
    EXPECT_EQ(noAlpha->GetPixel32(1, 0), (Color32{252, 56, 76, 40}));
    EXPECT_EQ(noAlpha->GetPixel32(8, 0), (Color32{5, 10, 15, 0}));
    // Off, they are palette colours.
    EXPECT_EQ(ArtLoader::Image(indices, 0, 9, 1, "x", Steps(), true)->GetPixel32(1, 0), (Color32{240, 224, 208, 255}));
}

TEST(ArtLoader, kd_image_decode_rleDecodesRepeatAndRunRecords) {
    struct Case {
        const char* what;
        int bits;
        std::vector<int> units;
        int64_t datalen; // -1: the number of units
        int64_t maxpix;
        Bytes expected; // values of the auxiliary map (100 + unit); 0 where nothing is written
    };
    // Records alternate between a repeat (count, value) and a run (count, values). A repeat count
    // of 1 is a marker that goes straight to the run, and 2 announces several repeats: 2, 2, 3, 1,
    // 4, 2 means two of them, three 1s and four 2s. A 0 says that a longer count follows: 0, 1, 2
    // is 1 * 16 + 2 = 18, and when those two units are 0 as well, three more are read, so 0, 0, 0,
    // 0, 1, 0 is 16.
    const Case cases[] = {
        {"one repeat", 4, {3, 5}, -1, 8, {105, 105, 105, 0, 0, 0, 0, 0}},
        {"a run after the marker", 4, {1, 2, 7, 8}, -1, 4, {107, 108, 0, 0}},
        {"a repeat then its run", 4, {4, 1, 2, 3, 4}, -1, 8, {101, 101, 101, 101, 103, 104, 0, 0}},
        {"several repeats", 4, {2, 2, 3, 1, 4, 2}, -1, 8, {101, 101, 101, 102, 102, 102, 102, 0}},
        {"a three-unit count", 4, {0, 1, 2, 9}, -1, 20, Bytes(18, 109)},
        {"a six-unit count", 4, {0, 0, 0, 0, 1, 0, 4}, -1, 16, Bytes(16, 104)},
        {"5 bits: two-unit counts still multiply by 16", 5, {0, 1, 2, 9}, -1, 40, Bytes(18, 109)},
        {"5 bits: a one-unit count up to 31", 5, {20, 30}, -1, 20, Bytes(20, 130)},
        {"the unit budget ends inside a run", 4, {1, 4, 1, 2, 3, 4}, 4, 6, {101, 102, 0, 0, 0, 0}},
        {"a repeat longer than the pixels left", 4, {9, 6}, -1, 5, {106, 106, 106, 106, 106, 0, 0, 0}},
        {"units past the file end are never read", 4, {1, 3, 7, 8}, 50, 5, {107, 108, 0, 0, 0}},
    };
    // Adding 100 keeps a written pixel distinct from an untouched 0 and from a raw unit that
    // skipped the map.
    std::vector<int> aux(32);
    std::iota(aux.begin(), aux.end(), 100);
    for (const auto& c : cases) {
        const Bytes file = fixtures::PackUnits(c.units, c.bits);
        // The size comes from the expectation and can exceed maxpix, as in the case with 8 pixels
        // and a limit of 5, so writing beyond the limit would show.
        Bytes pixels(c.expected.size(), 0);
        const int64_t datalen = c.datalen < 0 ? static_cast<int64_t>(c.units.size()) : c.datalen;
        ArtLoader::kd_image_decode_rle(file, pixels, c.bits, datalen, c.maxpix, 0, aux);
        EXPECT_EQ(pixels, c.expected) << c.what;
    }
}

TEST(ArtLoader, kd_image_decode_rleReadsUnitsAcrossByteBoundariesFromTheStartAddress) {
    // 5-bit units 3 and 17 after a skipped byte: 00011 10001 -> 0x1C 0x40.
    const Bytes file{0xFF, 0x1C, 0x40};
    std::vector<int> aux(32);
    std::iota(aux.begin(), aux.end(), 100);
    Bytes pixels(4, 0);
    // The arguments after the unit width are the unit budget (2), the pixel limit (4) and the
    // start address (1). Unit 3 is the count and unit 17 the value, so three pixels become 100 +
    // 17 and the fourth stays 0.
    ArtLoader::kd_image_decode_rle(file, pixels, 5, 2, 4, 1, aux);
    EXPECT_EQ(pixels, (Bytes{117, 117, 117, 0}));
}

TEST(ArtLoader, kd_image_decode_rleGivesBackWhatTheFixtureEncoderCoded) {
    for (const int bits : {4, 5}) {
        Bytes picture(700);
        for (size_t i = 0; i < picture.size(); ++i) {
            // Long runs, short runs, literals and a run longer than 255.
            picture[i] = i < 300 ? 3 : static_cast<uint8_t>((i / (1 + i % 7)) % (1 << bits));
        }
        const auto units = fixtures::EncodeRle(picture, bits);
        std::vector<int> identity(32);
        std::iota(identity.begin(), identity.end(), 0);
        Bytes pixels(picture.size(), 0);
        // The budget is the number of units, not bytes, so padding bits in the last packed byte
        // are not taken for another record.
        ArtLoader::kd_image_decode_rle(fixtures::PackUnits(units, bits), pixels, bits,
                                       static_cast<int64_t>(units.size()), static_cast<int64_t>(pixels.size()), 0,
                                       identity);
        EXPECT_EQ(pixels, picture) << bits << " bits";
    }
}

TEST(ArtLoader, UncompressBitmapRunsLiteralsSkipsAndEnds) {
    struct Case {
        const char* what;
        Bytes input;
        int64_t numbits;
        Bytes expected;
    };
    // The first byte selects the operation. 0 is a run (0, 3, 7 writes three 7s), 1 to 127 copies
    // that many bytes, and 129 to 255 skips the value minus 128, leaving zeros. 128 takes two more
    // bytes, low then high: 128, 2, 0 skips two, 128, 2, 128 copies two, and a low byte of 0 ends
    // the data in the cases here.
    const Case cases[] = {
        {"run", {0, 3, 7, 128, 0, 0}, 5, {7, 7, 7, 0, 0}},
        {"literal", {2, 5, 6, 0, 2, 9}, 5, {5, 6, 9, 9, 0}},
        {"short skip", {130, 1, 4}, 4, {0, 0, 4, 0}},
        {"long skip", {128, 2, 0, 1, 8}, 4, {0, 0, 8, 0}},
        {"long literal", {128, 2, 128, 3, 4, 1, 5}, 4, {3, 4, 5, 0}},
        {"end even when hi is not 0", {128, 0, 5, 1, 9}, 3, {0, 0, 0}},
        {"a run stops at the output's end", {0, 200, 1}, 3, {1, 1, 1}},
        {"a literal stops at the output's end", {5, 1, 2, 3, 4, 5}, 2, {1, 2}},
        {"input ending inside a literal", {4, 1, 2}, 6, {1, 2, 0, 0, 0, 0}},
        {"input ending inside an operation", {1, 6, 0, 9}, 4, {6, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The leftover 42 must vanish: the decoder replaces the output's contents and size, and
        // the size becomes numbits even if the input ends early.
        Bytes out{42};
        ArtLoader::UncompressBitmap(c.input, 0, out, c.numbits);
        EXPECT_EQ(out, c.expected) << c.what;
    }
    Bytes out;
    ArtLoader::UncompressBitmap(Bytes{9, 9, 0, 2, 5}, 2, out, 2); // from an offset
    EXPECT_EQ(out, (Bytes{5, 5}));
}

TEST_F(ArtLoaderTest, CreateBlankImageIsTransparentPaletteZeroIndexZero) {
    UsePaletteStore();
    const auto blank = ArtLoader::CreateBlankImage(5, 3);
    ASSERT_EQ(blank->width(), 5);
    ASSERT_EQ(blank->height(), 3);
    // Bilinear, unlike the Point filter that Image and InsertImage set on their results.
    EXPECT_EQ(blank->filterMode, engine::FilterMode::Bilinear);
    // The last argument of PalsColour is the expected alpha, and (4, 2) is the far corner from the
    // origin.
    EXPECT_EQ(blank->GetPixel32(4, 2), PalsColour(0, 0, 0));
}

TEST(ArtLoader, InsertImageCopiesTheDestinationAndClipsTheSource) {
    const auto dst = Picture(3, 2, std::vector<Color32>(6, Grey(1)));
    const auto src = Picture(2, 2, {Grey(10), Grey(11), Grey(12), Grey(13)});
    // Source pixel (x, y) goes to (x + 2, y - 1), so only the source's upper left pixel, Grey(12),
    // falls inside the destination, at (2, 0).
    const auto out = ArtLoader::InsertImage(src, dst, 2, -1);
    ASSERT_EQ(out->width(), 3);
    ASSERT_EQ(out->height(), 2);
    EXPECT_EQ(out->GetPixels32(), (std::vector<Color32>{Grey(1), Grey(1), Grey(12), Grey(1), Grey(1), Grey(1)}));
    EXPECT_EQ(out->filterMode, engine::FilterMode::Point);
    // The result is a new texture; the destination passed in keeps its old pixel where the copy
    // has 12.
    EXPECT_EQ(dst->GetPixel32(2, 0), Grey(1));
}

TEST(ArtLoader, rotateTextureTurnsAQuarterEitherWay) {
    // 3 wide, 2 high: bottom row a b c, top row d e f.
    const auto original = Picture(3, 2, {Grey(1), Grey(2), Grey(3), Grey(4), Grey(5), Grey(6)});
    const auto cw = ArtLoader::rotateTexture(original, true);
    // Width and height swap, so a 3 x 2 picture becomes 2 x 3.
    ASSERT_EQ(cw->width(), 2);
    ASSERT_EQ(cw->height(), 3);
    // (x, y) -> (y, W - 1 - x): a at (0, 2), f at (1, 0).
    EXPECT_EQ(cw->GetPixels32(), (std::vector<Color32>{Grey(3), Grey(6), Grey(2), Grey(5), Grey(1), Grey(4)}));
    // (x, y) -> (H - 1 - y, x): a at (1, 0), f at (0, 2).
    const auto ccw = ArtLoader::rotateTexture(original, false);
    EXPECT_EQ(ccw->GetPixels32(), (std::vector<Color32>{Grey(4), Grey(1), Grey(5), Grey(2), Grey(6), Grey(3)}));
}

TEST_F(ArtLoaderTest, theBaseReaderGivesPlaceholdersAndAMissingFileReadsFalse) {
    ArtLoader loader;
    // The double dash stands for the folder separator, as the logged path DATA/NONE.GR shows.
    loader.Path = "DATA--NONE.GR";
    testing_support::LogCapture log;
    EXPECT_FALSE(loader.LoadImageFile());
    EXPECT_FALSE(loader.DataLoaded);
    EXPECT_TRUE(log.Contains("DATA/NONE.GR"));
    // The base class still answers after the failed load with a 1 x 1 texture, so callers get an
    // image and not null.
    const auto image = loader.LoadImageAt(3, true);
    EXPECT_EQ(image->width(), 1);
    EXPECT_EQ(image->height(), 1);
}

TEST_F(ArtLoaderTest, aPaletteTheStoreLacksFallsBackToPaletteZero) {
    testing_support::LogCapture log;
    // This call has to come before UsePaletteStore, since it checks the result without a store.
    EXPECT_EQ(ArtLoader::StorePalette(3).red, std::vector<uint8_t>(256, 0)); // no store yet: black
    UsePaletteStore();
    EXPECT_EQ(ArtLoader::StorePalette(30).ColorAtPixel(8, true), PalsColour(0, 8));
    EXPECT_TRUE(log.Contains("Palette 30 is not in the store"));
    // Palette 21 is in the store and must not be caught by the fallback that 30 takes.
    EXPECT_EQ(ArtLoader::StorePalette(21).ColorAtPixel(8, true), PalsColour(21, 8));
}
