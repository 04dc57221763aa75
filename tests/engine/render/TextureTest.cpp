/*
 * Checks how Texture2D stores, addresses, resizes and averages its pixels, with one look at a
 * render texture's depth. Several tests start from a small numbered picture in which a pixel's
 * colour tells its own coordinates, so a misplaced read shows as a wrong red or green. Captured
 * log text shows that some bad input is also reported.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using engine::Color32;
using engine::Texture2D;
using engine::WrapMode;

namespace {

// A 4x3 texture whose pixel (x, y) has red x and green y.
std::shared_ptr<Texture2D> Numbered() {
    auto t = Texture2D::Create(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            t->SetPixel(x, y, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
        }
    }
    return t;
}

} // namespace

TEST(Texture2D, keepsRowZeroAtTheBottomOfItsPixelArray) {
    auto t = Numbered();
    // Rows follow one another from the bottom, so pixel (x, y) sits at y * 4 + x: (3, 2) is at 2 *
    // 4 + 3 = 11, the last of 12.
    const auto& all = t->GetPixels32();
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(all[4], (Color32{0, 1, 0, 255})); // second row starts after the first full row
    EXPECT_EQ(all[11], (Color32{3, 2, 0, 255}));
}

TEST(Texture2D, readsAndWritesOutsideThePictureByItsWrapMode) {
    struct Case {
        WrapMode mode;
        int x, y;
        int expectX, expectY;
    };
    // Clamp moves a coordinate to the nearest edge, so (9, 1) becomes (3, 1). Repeat needs a
    // remainder that is never negative, unlike that of %: x = -5 over width 4 gives 3, and y = -4
    // over height 3 gives 2.
    const Case cases[] = {
        {WrapMode::Clamp, -1, -5, 0, 0}, {WrapMode::Clamp, 9, 1, 3, 1},  {WrapMode::Clamp, 2, 3, 2, 2},
        {WrapMode::Repeat, -1, 0, 3, 0}, {WrapMode::Repeat, 4, 3, 0, 0}, {WrapMode::Repeat, -5, -4, 3, 2},
    };
    for (const auto& c : cases) {
        auto t = Numbered();
        t->wrapMode = c.mode;
        EXPECT_EQ(t->GetPixel32(c.x, c.y), (Color32{uint8_t(c.expectX), uint8_t(c.expectY), 0, 255}))
            << c.x << "," << c.y;
        t->SetPixel(c.x, c.y, Color32{9, 9, 9, 9});
        t->wrapMode = WrapMode::Clamp;
        EXPECT_EQ(t->GetPixel32(c.expectX, c.expectY), (Color32{9, 9, 9, 9})) << c.x << "," << c.y;
    }
}

TEST(Texture2D, refusesPixelArraysAndBlocksThatDoNotFit) {
    testing_support::LogCapture log;
    auto t = Numbered();
    const auto before = t->GetPixels32();
    std::vector<Color32> eleven(11, Color32{1, 1, 1, 1});
    EXPECT_FALSE(t->SetPixels32(eleven));
    std::vector<Color32> four(4, Color32{1, 1, 1, 1});
    EXPECT_FALSE(t->SetPixels32(3, 0, 2, 2, four)); // past the right edge
    EXPECT_FALSE(t->SetPixels32(0, -1, 2, 2, four));
    EXPECT_FALSE(t->SetPixels32(0, 0, 2, 3, four)); // wrong count
    EXPECT_TRUE(t->GetPixels32(2, 2, 3, 1).empty());
    // A refused write must change nothing, not even where part of its block lies inside the
    // picture.
    EXPECT_EQ(t->GetPixels32(), before);
    EXPECT_TRUE(log.Contains("does not fit"));

    EXPECT_TRUE(t->SetPixels32(2, 1, 2, 2, four));
    EXPECT_EQ(t->GetPixel32(3, 2), (Color32{1, 1, 1, 1}));
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{1, 1, 0, 255}));
    EXPECT_EQ(t->GetPixels32(2, 1, 2, 2), four);
}

TEST(Texture2D, clampsImpossibleSizesAndBumpsItsVersionOnApplyAndResize) {
    testing_support::LogCapture log;
    // Each side is brought into range by itself: -3 rises to 1 and 1 << 20 falls to kMaxSize,
    // while the log keeps the sizes as asked.
    Texture2D bad(-3, 1 << 20);
    EXPECT_EQ(bad.width(), 1);
    EXPECT_EQ(bad.height(), Texture2D::kMaxSize);
    EXPECT_TRUE(log.Contains("invalid size -3x1048576"));

    Texture2D t(2, 2);
    const auto v = t.version();
    t.SetPixel(0, 0, Color32{1, 2, 3, 4});
    EXPECT_EQ(t.version(), v); // pixels change without a new version until applied
    t.Apply();
    EXPECT_GT(t.version(), v);
    const auto applied = t.version();
    t.Resize(3, 1);
    EXPECT_GT(t.version(), applied);
    EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(3));

    engine::RenderTexture rt(8, 8, 7);
    EXPECT_EQ(rt.depthBits(), 24);
}

TEST(Texture2D, hasAnIdentityOfItsOwnEvenWhenCopied) {
    Texture2D a(1, 1);
    Texture2D b(a);
    // The id must not travel with the copied members, or two textures would answer to one id.
    EXPECT_NE(a.resourceId(), b.resourceId());
}

TEST(Texture2D, averagesItsMipLevelsDownToOneTexelWeightingColoursByAlpha) {
    // 4 x 3: levels 2 x 1 and 1 x 1. The left half is white with one clear texel, the right half mid grey.
    Texture2D t(4, 3);
    t.Fill(Color32{100, 100, 100, 255});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            t.SetPixel(x, y, Color32{255, 255, 255, 255});
        }
    }
    t.SetPixel(0, 0, Color32{0, 0, 0, 0});
    EXPECT_EQ(t.mipLevelCount(), 1);
    // The first texel of level 1 averages a 2 x 2 block with three opaque texels and a clear one:
    // 255 * 3 / 4 = 191.25, stored as 191. The odd top row does not enter into it. Level 2
    // averages 191 and 255 to 223.
    t.GenerateMipmaps();
    ASSERT_EQ(t.mipLevelCount(), 3);
    ASSERT_EQ(t.mipPixels(1).size(), 2u);
    ASSERT_EQ(t.mipPixels(2).size(), 1u);
    EXPECT_TRUE(t.mipPixels(3).empty());
    // The clear texel lowers the alpha, not the colour, of the texel over it.
    EXPECT_EQ(t.mipPixels(1)[0], (Color32{255, 255, 255, 191}));
    EXPECT_EQ(t.mipPixels(1)[1], (Color32{100, 100, 100, 255}));
    EXPECT_EQ(t.mipPixels(2)[0].a, 223);

    // Given levels must have the chain's sizes; a new size drops the levels.
    testing_support::LogCapture log;
    EXPECT_FALSE(t.SetMipLevels({std::vector<Color32>(3)}));
    EXPECT_TRUE(log.Contains("level 1 of a 4x3 texture has 3 texels, not 2"));
    EXPECT_FALSE(t.SetMipLevels({{}, {}, {}}));
    EXPECT_EQ(t.mipLevelCount(), 3);
    // A chain may stop early: the base and one level of 2 texels make a count of 2.
    EXPECT_TRUE(t.SetMipLevels({std::vector<Color32>(2)}));
    EXPECT_EQ(t.mipLevelCount(), 2);
    t.Resize(8, 8);
    EXPECT_EQ(t.mipLevelCount(), 1);
    // The count includes the base: 8, 4, 2, 1 makes 4 levels, and 64 x 1 goes on until its long
    // side is 1.
    EXPECT_EQ(Texture2D::FullMipCount(8, 8), 4);
    EXPECT_EQ(Texture2D::FullMipCount(1, 1), 1);
    EXPECT_EQ(Texture2D::FullMipCount(64, 1), 7);
}
