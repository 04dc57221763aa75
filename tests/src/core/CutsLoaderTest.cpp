#include "core/CutsLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/Bytes.h"
#include "fixtures/CutsWriter.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color32;
using fixtures::CutsWriter;
using Hollowmark::CutsLoader;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kW = 16;
constexpr int kH = 4;

std::vector<CutsWriter::Colour> Colours() {
    std::vector<CutsWriter::Colour> colours(256);
    for (int k = 0; k < 256; ++k) {
        colours[static_cast<size_t>(k)] = {static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k),
                                           static_cast<uint8_t>(k / 2)};
    }
    return colours;
}

Color32 Colour(int k, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k), static_cast<uint8_t>(k / 2), alpha};
}

// Frame buffer position p of a frame texture (the buffer's first row is the top).
Color32 Pixel(const std::shared_ptr<engine::Texture2D>& t, int p) {
    return t->GetPixel32(p % kW, kH - 1 - p / kW);
}

class CutsLoaderTest : public ImageTest {
protected:
    std::string Write(const std::string& name, const CutsWriter& cuts) {
        return folder.Write("CUTS/" + name, cuts.Bytes());
    }
};

} // namespace

TEST_F(CutsLoaderTest, eachFrameChangesThePreviousOneByEveryDeltaOperation) {
    CutsWriter cuts(kW, kH);
    cuts.SetPalette(Colours());
    cuts.SetRecordsPerPage(1);                                     // each frame in a large page of its own
    cuts.AddRecord(CutsWriter::Record(Bytes{3,   1,    2,    3,    // dump three bytes: positions 0 to 2
                                            130,                   // skip 2
                                            0,   4,    7,          // run of four 7s: 5 to 8
                                            128, 3,    0,          // long skip of 3
                                            128, 0x02, 0x80, 9, 8, // long dump of two bytes: 12, 13
                                            128, 0x05, 0xC0, 6,    // long run of five 6s: 14 to 18
                                            128, 0,    0}));       // end
    cuts.AddRecord(CutsWriter::Record(Bytes{129, 1, 5, 128, 0x00, 0x80, 128, 0x00, 0xC0, 1, 128, 0, 0}));
    cuts.AddRecord(CutsWriter::Record(Bytes{128, 0, 0}));
    Write("CS402.N01", cuts);

    CutsLoader lower("cs402.n01");
    ASSERT_EQ(lower.ImageCache.size(), 3u);
    const auto& f0 = lower.ImageCache[0];
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(f0->width(), kW);
    EXPECT_EQ(f0->height(), kH);
    const std::vector<int> expected0{1, 2, 3, 0, 0, 7, 7, 7, 7, 0, 0, 0, 9, 8, 6, 6, 6, 6, 6, 0};
    for (size_t p = 0; p < expected0.size(); ++p) {
        EXPECT_EQ(Pixel(f0, static_cast<int>(p)), Colour(expected0[p], expected0[p] == 0 ? 0 : 255)) << p;
    }
    // Frame 1 keeps what it skips; its empty long dump and long run change nothing.
    const auto& f1 = lower.ImageCache[1];
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(Pixel(f1, 0), Colour(1));
    EXPECT_EQ(Pixel(f1, 1), Colour(5));
    EXPECT_EQ(Pixel(f1, 2), Colour(3));
    EXPECT_EQ(Pixel(f1, 14), Colour(6));
    EXPECT_EQ(Pixel(f1, 17), Colour(6)); // a row the record leaves alone
    EXPECT_EQ(Pixel(f1, 63), Colour(0, 0));
    EXPECT_EQ(lower.ImageCache[2]->GetPixels32(), f1->GetPixels32()); // a record of only the end operation
    EXPECT_EQ(lower.ImageCache[2], f1);                               // held: the previous frame's picture itself
    EXPECT_NE(f1, f0);

    const auto sprite = lower.RequestSprite(1);
    EXPECT_EQ(sprite->texture(), f1);
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(lower.RequestSprite(3)->name, "Common/null");

    // The same file named in upper case is drawn without alpha.
    const CutsLoader upper("CS402.N01");
    ASSERT_EQ(upper.ImageCache.size(), 3u);
    EXPECT_EQ(Pixel(upper.ImageCache[0], 0), Colour(1, 0));

    // The file's bytes given with the name draw the same frames, alpha following the name.
    const CutsLoader given("cs402.n01", cuts.Bytes());
    ASSERT_EQ(given.ImageCache.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(given.ImageCache[i]->GetPixels32(), lower.ImageCache[i]->GetPixels32()) << i;
    }
}

TEST_F(CutsLoaderTest, aCutsceneOfOrdinaryNameIsOpaqueAndTheErrorHandledOneStopsAtFrameTen) {
    CutsWriter cuts(kW, kH);
    cuts.SetPalette(Colours());
    for (int i = 0; i < 12; ++i) {
        Bytes frame(kW * kH, static_cast<uint8_t>(i + 1));
        cuts.AddFrame(frame);
    }
    Write("CS000.N23", cuts);
    Write("CS000.N22", cuts);
    const CutsLoader handled("cs000.n23");
    ASSERT_EQ(handled.ImageCache.size(), 12u);
    EXPECT_NE(handled.ImageCache[9], nullptr);
    EXPECT_EQ(handled.ImageCache[10], nullptr);
    EXPECT_EQ(handled.ImageCache[11], nullptr);
    const CutsLoader plain("cs000.n22");
    ASSERT_NE(plain.ImageCache[11], nullptr);
    EXPECT_EQ(Pixel(plain.ImageCache[11], 63), Colour(12, 0));
}

TEST_F(CutsLoaderTest, hundredsOfFramesInEachLargePageFindTheirOwnRecords) {
    // Each frame fills the buffer with its own index; a record's start is found from the one before it.
    CutsWriter cuts(kW, kH);
    cuts.SetPalette(Colours());
    cuts.SetRecordsPerPage(250);
    for (int i = 0; i < 600; ++i) {
        cuts.AddFrame(Bytes(kW * kH, static_cast<uint8_t>(1 + i % 255)));
    }
    const CutsLoader set("cs011.n01", cuts.Bytes());
    ASSERT_EQ(set.ImageCache.size(), 600u);
    for (const int i : {0, 1, 249, 250, 251, 499, 500, 599}) {
        ASSERT_NE(set.ImageCache[static_cast<size_t>(i)], nullptr) << i;
        EXPECT_EQ(Pixel(set.ImageCache[static_cast<size_t>(i)], kW * kH - 1), Colour(1 + i % 255, 0)) << i;
    }
}

TEST_F(CutsLoaderTest, damagedFilesStopCleanlyAndNeverWriteOutsideTheFrameBuffer) {
    testing_support::LogCapture log;
    const CutsLoader missing("cs999.n01");
    ASSERT_EQ(missing.ImageCache.size(), 1u);
    EXPECT_EQ(missing.ImageCache[0], nullptr);

    folder.Write("CUTS/SHORT.N01", Bytes(100, 0));
    EXPECT_EQ(CutsLoader("short.n01").ImageCache[0], nullptr);
    EXPECT_TRUE(log.Contains("too short for the header")) << log.Joined();

    // Runs far past the buffer's 64 + 4000 elements; a dump past the end of the page data.
    CutsWriter cuts(kW, kH);
    cuts.SetPalette(Colours());
    Bytes overflow;
    for (int i = 0; i < 20; ++i) {
        overflow.insert(overflow.end(), {0, 255, 9});
    }
    overflow.insert(overflow.end(), {128, 0, 0});
    cuts.AddRecord(CutsWriter::Record(overflow));
    cuts.AddRecord(CutsWriter::Record(Bytes{0, 2, 4, 129}));
    auto bytes = cuts.Bytes();
    bytes.resize(bytes.size() - 65536 + 8 + 4 + 4 + overflow.size() + 4 + 4); // cut right after the last record
    folder.Write("CUTS/BAD.N01", bytes);
    const CutsLoader bad("bad.n01");
    ASSERT_EQ(bad.ImageCache.size(), 2u);
    ASSERT_NE(bad.ImageCache[0], nullptr);
    EXPECT_EQ(Pixel(bad.ImageCache[0], 63), Colour(9, 0));
    ASSERT_NE(bad.ImageCache[1], nullptr);
    EXPECT_EQ(Pixel(bad.ImageCache[1], 1), Colour(4, 0));
    EXPECT_TRUE(log.Contains("frame 0 at 0x")) << log.Joined();
    EXPECT_TRUE(log.Contains("frame 1 at 0x")) << log.Joined();

    // A frame count beyond what the page table covers, and a page beyond the file.
    auto more = cuts.Bytes();
    fixtures::Put16(more, 64, 5);
    folder.Write("CUTS/MORE.N01", more);
    const CutsLoader uncovered("more.n01");
    ASSERT_EQ(uncovered.ImageCache.size(), 5u);
    EXPECT_NE(uncovered.ImageCache[1], nullptr);
    EXPECT_EQ(uncovered.ImageCache[2], nullptr);
    EXPECT_TRUE(log.Contains("no large page holds frame 2")) << log.Joined();
    fixtures::Put16(more, 6, 2);
    fixtures::Put16(more, 1280 + 6, 2);
    fixtures::Put16(more, 1280 + 8, 3);
    folder.Write("CUTS/MORE.N01", more);
    EXPECT_EQ(CutsLoader("more.n01").ImageCache[2], nullptr);
    EXPECT_TRUE(log.Contains("does not hold frame 2")) << log.Joined();

    // Frames too large to draw.
    fixtures::Put16(more, 20, 5000);
    folder.Write("CUTS/MORE.N01", more);
    EXPECT_EQ(CutsLoader("more.n01").ImageCache[0], nullptr);
}
