/*
 * Writes image sets, palettes and replacement pictures into a temporary game folder and checks
 * what GRLoader makes of them. A loader takes in its set when it is made and decodes an image on
 * the first LoadImageAt; a good picture goes into ImageCache, and RequestSprite wraps that picture
 * in a sprite. Input that cannot be decoded yields a small placeholder that is not cached, plus a
 * log line, so one bad record does not stop the others. Pixel checks read with y counted from the
 * bottom, while the files store the top row first.
 */
#include "core/GRLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "engine/render/Sprite.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/PaletteWriter.h"
#include "fixtures/RleWriter.h"
#include "fixtures/TextureWriter.h"
#include "fixtures/TgaWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

using engine::Color32;
using fixtures::ImageSetWriter;
using Hollowmark::GKClass;
using Hollowmark::GRLoader;
using Bytes = std::vector<uint8_t>;

namespace {

// Auxiliary palette 1 maps unit u to index 16 + 3u; palette 2 to 200 + u.
constexpr int kAux = 1;
// Unit 0 stays at index 0, which is drawn transparent. For others the result differs from the
// unit, so a skipped lookup is noticed: unit 3 gives 25 and unit 15 gives 61.
int AuxIndex(int u) {
    return u == 0 ? 0 : 16 + 3 * u;
}

class GRLoaderTest : public ImageTest {
protected:
    GRLoaderTest() {
        std::array<fixtures::AuxGroup, 3> groups{};
        for (int u = 0; u < 16; ++u) {
            groups[1][u] = static_cast<uint8_t>(AuxIndex(u));
            groups[2][u] = static_cast<uint8_t>(200 + u);
        }
        // The file is written before UsePaletteStore is called, so it is there whenever the store
        // looks for it.
        folder.Write("DATA/ALLPALS.DAT", fixtures::AuxPalFile(groups));
        UsePaletteStore();
    }

    void WriteSet(const std::string& file, const Bytes& bytes) { folder.Write("DATA/" + file, bytes); }
};

// An 8 x 4 picture of 4-bit units with runs long and short, top row first.
Bytes RlePicture() {
    // The first 12 units are all 5, a run that crosses from the first row of 8 into the second.
    // After that come mostly single units and a pair of zeros at 15 and 16, so the encoder has
    // both repeats and literal runs to write.
    Bytes units(32);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = i < 12 ? 5 : static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 16);
    }
    return units;
}

} // namespace

TEST_F(GRLoaderTest, decodesEveryKindOfImageAndPrefersAReplacementFile) {
    ImageSetWriter set;
    set.AddPlain8(3, 2, Bytes{1, 2, 3, 0, 250, 240});
    set.AddPlain4(4, 2, kAux, Bytes{0, 1, 2, 3, 4, 5, 6, 15});
    set.AddRle4(8, 4, kAux, RlePicture());
    set.AddRaw({7, 2, 2, 0, 0, 0}); // a kind no reader knows
    set.AddPlain8(2, 1, Bytes{9, 9});
    set.AddPlain8(2, 1, Bytes{9, 9}); // replaced by 005.tga
    WriteSet("OBJECTS.GR", set.Bytes());
    const std::vector<Color32> tga{{10, 20, 30, 255}, {40, 50, 60, 128}};
    // Replacements are matched by the image's number in the set, counted from 0 and written with
    // three digits.
    folder.Write("DATA/OBJECTS_GR/005.tga", fixtures::Tga(2, 1, 32, tga));

    GRLoader objects(GRLoader::OBJECTS_GR);
    EXPECT_TRUE(objects.LoadMod);
    EXPECT_TRUE(objects.ImageFileDataLoaded);
    EXPECT_EQ(objects.NoOfFileImages(), 6);

    const auto plain8 = objects.LoadImageAt(0);
    ASSERT_EQ(plain8->width(), 3);
    // Row 1 is the top row of this two-row picture, so (0, 1) is the first byte stored and (0, 0)
    // is the fourth, the 0.
    EXPECT_EQ(At(plain8, 0, 1), PalsColour(0, 1));
    EXPECT_EQ(At(plain8, 0, 0), PalsColour(0, 0, 0)); // index 0 transparent
    EXPECT_EQ(At(plain8, 2, 0), PalsColour(0, 240));  // transfer colours are the owner's choice, off here

    const auto plain4 = objects.LoadImageAt(1);
    ASSERT_EQ(plain4->width(), 4);
    // The colour takes two lookups: unit to index through the auxiliary palette, then index to
    // colour through palette 0.
    EXPECT_EQ(At(plain4, 1, 1), PalsColour(0, AuxIndex(1)));
    EXPECT_EQ(At(plain4, 3, 0), PalsColour(0, AuxIndex(15)));
    EXPECT_EQ(At(plain4, 0, 1).a, 0);

    const auto rle = objects.LoadImageAt(2);
    ASSERT_EQ(rle->width(), 8);
    ASSERT_EQ(rle->height(), 4);
    const Bytes units = RlePicture();
    for (int i = 0; i < 32; ++i) {
        // Turns the position in the file into texture coordinates: unit 0 lands at (0, 3) and unit
        // 31 at (7, 0).
        const int x = i % 8, y = 3 - i / 8;
        EXPECT_EQ(At(rle, x, y), PalsColour(0, AuxIndex(units[i]), units[i] == 0 ? 0 : 255)) << "pixel " << i;
    }

    testing_support::LogCapture log;
    EXPECT_EQ(objects.LoadImageAt(3)->width(), 2); // 2 x 2 placeholder, not kept
    EXPECT_FALSE(objects.ImageCache[3]);
    EXPECT_TRUE(log.Contains("unknown kind 7"));

    EXPECT_EQ(At(objects.LoadImageAt(5), 1, 0), tga[1]);
    EXPECT_EQ(objects.LoadImageAt(5), objects.ImageCache[5]);
    // Image 4 has the same bytes as image 5 but no replacement file, so it must still come from
    // the set.
    EXPECT_EQ(At(objects.LoadImageAt(4), 0, 0), PalsColour(0, 9));
}

TEST_F(GRLoaderTest, theSetGivenAsBytesDrawsAsTheFileDoesWithItsReplacements) {
    ImageSetWriter set;
    set.AddPlain8(3, 2, Bytes{1, 2, 3, 0, 250, 240});
    set.AddPlain4(4, 2, kAux, Bytes{0, 1, 2, 3, 4, 5, 6, 15});
    set.AddRle4(8, 4, kAux, RlePicture());
    set.AddPlain8(2, 1, Bytes{9, 9}); // replaced by 003.tga
    WriteSet("OBJECTS.GR", set.Bytes());
    const std::vector<Color32> tga{{10, 20, 30, 255}, {40, 50, 60, 128}};
    folder.Write("DATA/OBJECTS_GR/003.tga", fixtures::Tga(2, 1, 32, tga));

    GRLoader fromFile(GRLoader::OBJECTS_GR, 2);
    GRLoader fromBytes(GRLoader::OBJECTS_GR, 2, set.Bytes());
    // Both loaders already exist when the file is emptied. That fromFile still draws below shows
    // that it keeps the bytes it read at construction.
    WriteSet("OBJECTS.GR", Bytes{}); // the bytes form never reads the file
    GRLoader empty(GRLoader::OBJECTS_GR, 2);
    EXPECT_TRUE(fromBytes.LoadMod);
    ASSERT_EQ(fromBytes.NoOfFileImages(), 4);
    // Only the first three are compared here; image 3 is the replaced one, which comes from the
    // folder even when the set is given as bytes.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fromBytes.LoadImageAt(i)->GetPixels32(), fromFile.LoadImageAt(i)->GetPixels32()) << i;
    }
    EXPECT_EQ(At(fromBytes.LoadImageAt(3), 1, 0), tga[1]);
    EXPECT_EQ(empty.NoOfFileImages(), 0);
}

TEST_F(GRLoaderTest, keepsTheFirstDrawingAndHonoursPaletteTransferAndAuxiliaryOverride) {
    ImageSetWriter set;
    set.AddPlain8(2, 1, Bytes{0, 244});
    set.AddPlain4(2, 1, kAux, Bytes{0, 3});
    WriteSet("ANIMO.GR", set.Bytes());

    GRLoader animo(GRLoader::ANIMO_GR, 3);
    animo.xfer = true;
    const auto first = animo.LoadImageAt(0, true);
    // The alpha argument counts only for the first drawing. Later calls return the cached picture,
    // so a caller that needs other settings must choose them before that.
    EXPECT_EQ(animo.LoadImageAt(0, false), first); // the cached picture keeps its alpha
    EXPECT_EQ(At(first, 0, 0).a, 0);
    // With xfer on, index 244 becomes a translucent transfer colour instead of its palette entry;
    // at the end of this test a loader without xfer draws the same index opaque.
    EXPECT_EQ(At(first, 1, 0), (Color32{92, 92, 252, 40}));

    // The override works on image 1 because it has not been drawn yet. Unit 3 then gives 200 + 3 =
    // 203 from auxiliary palette 2, not 25 from the palette named in the record.
    animo.useOverrideAuxPalIndex = true;
    animo.OverrideAuxPalIndex = 2;
    EXPECT_EQ(At(animo.LoadImageAt(1), 1, 0), PalsColour(3, 203));

    testing_support::LogCapture log;
    GRLoader odd(GRLoader::ANIMO_GR, 40);
    EXPECT_EQ(At(odd.LoadImageAt(0), 1, 0), PalsColour(0, 244));
    EXPECT_TRUE(log.Contains("Palette 40 is not in the store: palette 0 used"));
}

TEST_F(GRLoaderTest, checksEveryRecordAgainstTheFileSizeBeforeDecoding) {
    ImageSetWriter set;
    set.AddPlain8(2, 2, Bytes{1, 2, 3, 4});
    set.AddPlain8(2, 2, Bytes{1, 2, 3, 4});
    const auto coded = fixtures::EncodeRle(Bytes(40, 3), 4);
    set.AddRle4Units(8, 5, kAux, coded, 200); // announces 200 units, holds far fewer
    set.AddPlain8(20, 20, Bytes{1, 2, 3});    // cut off
    // The argument names image 1, whose offset is to point outside the file. Images 2 and 3 have
    // valid offsets but claim more data than follows.
    WriteSet("DOORS.GR", set.Bytes(std::array{1}));

    testing_support::LogCapture log;
    GRLoader doors(GRLoader::DOORS_GR);
    EXPECT_EQ(doors.LoadImageAt(0)->width(), 2);
    // Number 4 is one past the end and -1 lies before the start: both get a placeholder like a
    // broken record, so callers need no range check of their own.
    for (const int image : {1, 2, 3, 4, -1}) {
        const auto placeholder = doors.LoadImageAt(image);
        EXPECT_EQ(placeholder->width(), 1) << image;
        EXPECT_EQ(placeholder->height(), 1) << image;
    }
    EXPECT_TRUE(log.Contains("image 1 at 0x"));
    EXPECT_TRUE(log.Contains("lies outside the file"));
    EXPECT_TRUE(log.Contains("image 2 at 0x"));
    EXPECT_TRUE(log.Contains("image 3 at 0x"));
    EXPECT_TRUE(log.Contains("past the end of the file"));
    EXPECT_TRUE(log.Contains("no image 4 of 4"));
    // Failed images leave their cache entries empty, and that is why a sprite for one of them
    // falls back to Common/null.
    EXPECT_FALSE(doors.ImageCache[1] || doors.ImageCache[2] || doors.ImageCache[3]);
    EXPECT_EQ(doors.RequestSprite(3)->name, "Common/null");
}

TEST_F(GRLoaderTest, aMissingFileLogsAndKeepsOneEmptyEntry) {
    testing_support::LogCapture log;
    GRLoader flasks(GRLoader::FLASKS_GR);
    EXPECT_TRUE(log.Contains("Unable to load " + folder.BasePath() + "DATA/FLASKS.GR"));
    // The single empty entry means that image 0 can be asked for like any other and gives the
    // placeholder.
    EXPECT_EQ(flasks.NoOfFileImages(), 1);
    EXPECT_EQ(flasks.LoadImageAt(0)->width(), 1);
    EXPECT_EQ(flasks.RequestSprite(0)->name, "Common/null");
    EXPECT_EQ(flasks.RequestSprite(12)->name, "Common/null");
    // Looked for once, not on every request.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& line) { return line.find("FLASKS.GR") != std::string::npos; }),
              2)
        << log.Joined();

    // The set made at the next start finds the file now there.
    ImageSetWriter set;
    set.AddPlain8(1, 1, Bytes{7});
    WriteSet("FLASKS.GR", set.Bytes());
    EXPECT_EQ(flasks.LoadImageAt(0)->width(), 1);
    GRLoader again(GRLoader::FLASKS_GR);
    EXPECT_EQ(At(again.LoadImageAt(0), 0, 0), PalsColour(0, 7));
}

TEST_F(GRLoaderTest, RequestSpriteCoversTheImageWithItsPivotAtTheBottomCentre) {
    ImageSetWriter set;
    set.AddPlain8(6, 4, Bytes(24, 3));
    WriteSet("TMOBJ.GR", set.Bytes());
    GRLoader tmobj(GRLoader::TMOBJ_GR);
    // The sprite covers the whole 6 x 4 picture, and its pivot is a fraction of that size: (0.5,
    // 0) is the middle of the bottom edge. The texture is the cached one and is shared, but the
    // sprite is not cached, so two requests must not be compared by pointer.
    const auto sprite = tmobj.RequestSprite(0);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 6, 4}));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->texture(), tmobj.ImageCache[0]);
    EXPECT_NE(tmobj.RequestSprite(0, 3), sprite); // a new sprite each call
}

TEST_F(GRLoaderTest, panelsPicturesHaveNoHeaderAndTakeTheirSizeFromTheGame) {
    Bytes gk1(83 * 114, 0);
    // The 3 would be taken for the image kind if the loader expected a header here. Instead it
    // must show up as a pixel at (0, 113), the top left of a picture 114 rows high.
    gk1[0] = 3; // top-left pixel; not a record kind
    Bytes gk2(79 * 112, 0);
    gk2[0] = 3;
    ImageSetWriter set;
    set.AddRaw(gk1);
    set.AddRaw(gk2);
    WriteSet("PANELS.GR", set.Bytes());

    GRLoader panels(GRLoader::PANELS_GR);
    const auto picture = panels.LoadImageAt(0);
    EXPECT_EQ(picture->width(), 83);
    EXPECT_EQ(picture->height(), 114);
    EXPECT_EQ(At(picture, 0, 113), PalsColour(0, 3));

    // The size depends on the game and not on the data: 83 x 114 for GK1, 79 x 112 for GK2. The
    // game is therefore changed before the second loader is made.
    GKClass::_RES = GKClass::GAME_GK2;
    GRLoader panels2(GRLoader::PANELS_GR);
    EXPECT_EQ(panels2.LoadImageAt(1)->width(), 79);
    EXPECT_EQ(panels2.LoadImageAt(1)->height(), 112);
}

// The arguments are the units, how many of them count, width, height, bits per unit and the
// auxiliary palette. Decoding ends at whichever comes first, the full picture or the last counted
// unit. Pixels not reached stay 0, which differs from a decoded unit 0, since that would be 50
// here.
TEST(GRLoader, DecodeRLEBitmapStopsAtTheLastPixelOrTheLastUnit) {
    std::vector<int> aux(16);
    std::iota(aux.begin(), aux.end(), 50);
    auto nibbles = [](std::vector<int> units) { return Bytes(units.begin(), units.end()); };
    // A repeat of 9 into 2 x 2 pixels writes four.
    EXPECT_EQ(GRLoader::DecodeRLEBitmap(nibbles({9, 4}), 2, 2, 2, 4, aux), (Bytes{54, 54, 54, 54}));
    // Data that ends before the pixels: the zeros after it are never taken for records.
    EXPECT_EQ(GRLoader::DecodeRLEBitmap(nibbles({3, 1, 0, 0, 0, 0, 0, 0, 0, 0}), 2, 4, 2, 4, aux),
              (Bytes{51, 51, 51, 0, 0, 0, 0, 0}));
    // A zero-filled buffer with a large unit budget still ends.
    EXPECT_EQ(GRLoader::DecodeRLEBitmap(Bytes(64, 0), 64, 4, 4, 4, aux), Bytes(16, 0));
    // Counts of three and six units.
    EXPECT_EQ(GRLoader::DecodeRLEBitmap(nibbles({0, 1, 1, 2}), 4, 17, 1, 4, aux), Bytes(17, 52));
    // A count of 0 means that a longer count follows: 0, 1, 1 above is 0x11 = 17. Here the leading
    // 1 writes nothing and passes on to a literal run, whose count needs all six units 0, 0, 0, 0,
    // 0, 3 and is 3; the units 7, 8 and 9 are then copied through the palette.
    EXPECT_EQ(GRLoader::DecodeRLEBitmap(nibbles({1, 0, 0, 0, 0, 0, 3, 7, 8, 9}), 10, 3, 1, 4, aux),
              (Bytes{57, 58, 59}));
}

TEST_F(GRLoaderTest, voltanObjectArtIsDrawnWholeWithEmptyEntriesForEmptyImages) {
    GKClass::_RES = GKClass::GAME_VOLTAN;
    folder.Write("res/DATA/OBJART.RES", Bytes(200, 0));
    GRLoader art("res/DATA/OBJART.RES", 1350);
    Bytes pixels(12);
    std::iota(pixels.begin(), pixels.end(), 0);
    Bytes zeros(12, 0);
    zeros[5] = 9;
    // The third bitmap has no width. It still takes its place in the set, so the numbers of later
    // images would not shift, but it has an empty cache entry.
    const std::vector<Bytes> bitmaps{fixtures::VoltanBitmap(4, 3, pixels, true),
                                     fixtures::VoltanBitmap(4, 3, zeros, false),
                                     fixtures::VoltanBitmap(0, 3, {}, false)};
    art.LoadVoltanArt(fixtures::VoltanArtChunk(bitmaps));

    ASSERT_EQ(art.NoOfFileImages(), 3);
    // Pixels are numbered from the top left, so number 1 is at (1, 2) and number 11, the last, at
    // (3, 0).
    EXPECT_EQ(At(art.LoadImageAt(0), 1, 2), PalsColour(0, 1));
    EXPECT_EQ(At(art.LoadImageAt(0), 3, 0), PalsColour(0, 11));
    EXPECT_EQ(At(art.LoadImageAt(1), 1, 1), PalsColour(0, 9));
    EXPECT_FALSE(art.ImageCache[2]);
    EXPECT_EQ(art.RequestSprite(2)->name, "Common/null");
}

namespace {

// Writes in place, low byte first; the buffer must already reach past at + 1.
void Put16(Bytes& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(Bytes& bytes, size_t at, int64_t value) {
    Put16(bytes, at, static_cast<int>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<int>((value >> 16) & 0xFFFF));
}

// A Voltan art chunk of `count` images whose 28-byte headers claim 1024 x 1024 compressed pixels and whose data
// is an end operation: one header for all when `shared`, else one header each.
Bytes HugeVoltanArt(int count, bool shared) {
    // A two-byte count is followed by one four-byte offset per image, so with 100 images the first
    // header is at 402.
    const size_t table = 2 + 4 * static_cast<size_t>(count);
    // The 28 header bytes are followed by 4 more, enough for the end operation: byte 128 and the
    // zeros after it.
    constexpr size_t kStride = 32;
    Bytes chunk(table + (shared ? 1 : static_cast<size_t>(count)) * kStride, 0);
    Put16(chunk, 0, count);
    for (int i = 0; i < count; ++i) {
        const size_t header = table + (shared ? 0 : static_cast<size_t>(i) * kStride);
        Put32(chunk, 2 + 4 * static_cast<size_t>(i), static_cast<int64_t>(header));
        Put16(chunk, header + 4, 4);
        Put16(chunk, header + 8, 1024);
        Put16(chunk, header + 10, 1024);
        chunk[header + 28] = 128; // end: lo 0
    }
    return chunk;
}

// A ".GR" file of `count` run-length records of 255 x 255 pixels with no coded data.
Bytes HugeImageSet(int count, bool shared) {
    // The count sits at byte 1 and the offsets start at byte 3. Each record is 6 bytes: kind,
    // width, height, auxiliary palette and a two-byte length left at 0.
    const size_t table = 3 + 4 * static_cast<size_t>(count);
    Bytes file(table + (shared ? 1 : static_cast<size_t>(count)) * 6, 0);
    Put16(file, 1, count);
    for (int i = 0; i < count; ++i) {
        const size_t record = table + (shared ? 0 : static_cast<size_t>(i) * 6);
        Put32(file, 3 + 4 * static_cast<size_t>(i), static_cast<int64_t>(record));
        file[record] = GRLoader::kRle4Bit;
        file[record + 1] = 255;
        file[record + 2] = 255;
        file[record + 3] = kAux;
    }
    return file;
}

size_t BudgetLines(const testing_support::LogCapture& log) {
    return static_cast<size_t>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("passes what the data can hold") != std::string::npos;
    }));
}

} // namespace

// A few bytes can claim a huge picture, so the pixels decoded per set are limited by the size of
// its data. For 100 Voltan headers that is 3,602 * 64 + 4,194,304 = 4,424,832 pixels, enough for
// four pictures of 1,048,576. For the image set it is 10,003 * 64 + 4,194,304 = 4,834,496, and 74
// pictures of 65,025 fit but not 75.
TEST_F(GRLoaderTest, imagesPastWhatTheirInputCanHoldAreNotDrawnAndSharedOffsetsAreDrawnOnce) {
    struct Case {
        const char* name;
        bool voltan;
        bool shared;
        int count;
        int drawn; // distinct images decoded before the budget runs out
    };
    // A budget is 64 pixels a byte plus 4,194,304: the 3,602 bytes of 100 Voltan headers hold four 1024 x 1024
    // images, the 10,003-byte image set 74 of 255 x 255.
    const Case cases[] = {
        {"Voltan art, 1,000 offsets at one header", true, true, 1000, 1},
        {"Voltan art, 100 headers", true, false, 100, 4},
        {"image set, 1,000 offsets at one record", false, true, 1000, 1},
        {"image set, 1,000 records", false, false, 1000, 74},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        std::unique_ptr<GRLoader> set;
        if (c.voltan) {
            GKClass::_RES = GKClass::GAME_VOLTAN;
            set = std::make_unique<GRLoader>("res/DATA/NONE.RES", 1350);
            set->LoadVoltanArt(HugeVoltanArt(c.count, c.shared));
        } else {
            // Set again for each image set, because the Voltan cases before it leave the other
            // game in place.
            GKClass::_RES = GKClass::GAME_GK1;
            WriteSet("OBJECTS.GR", HugeImageSet(c.count, c.shared));
            set = std::make_unique<GRLoader>(GRLoader::OBJECTS_GR);
        }
        ASSERT_EQ(set->NoOfFileImages(), c.count) << c.name;
        std::set<const engine::Texture2D*> distinct;
        int shown = 0;
        for (int i = 0; i < c.count; ++i) {
            const auto image = set->LoadImageAt(i);
            // Refused images come back as the 1 x 1 placeholder, so a width above 1 marks a
            // picture that was really drawn.
            if (image->width() > 1) {
                ++shown;
                distinct.insert(image.get());
            }
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.drawn) << c.name;
        // With a shared offset every number shows the one decoded texture and costs the budget
        // once. With separate records only the first few are shown.
        EXPECT_EQ(shown, c.shared ? c.count : c.drawn) << c.name << ": the rest goes on without them";
        // The refusal is logged once per set, not once for each of, say, the 926 images left out.
        EXPECT_EQ(BudgetLines(log), c.shared ? 0u : 1u) << c.name << ": " << log.Joined().substr(0, 400);
    }
}
