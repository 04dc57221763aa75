#include "engine/render/IndexMips.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

using engine::Color32;
using engine::IndexMips;
using engine::Texture2D;

namespace {

// Index 1 black, 2 white, 3 mid grey, 4 a light grey; 20 to 23 cycle (20 is nearly mid grey too); the rest red.
struct Palette {
    std::array<Color32, 256> colours{};
    std::array<bool, 256> cycled{};
    Palette() {
        colours.fill(Color32{255, 0, 0, 255});
        colours[1] = {0, 0, 0, 255};
        colours[2] = {255, 255, 255, 255};
        colours[3] = {120, 120, 120, 255};
        colours[4] = {200, 200, 200, 255};
        colours[20] = {128, 128, 128, 255};
        for (int i = 20; i < 24; ++i) {
            cycled[static_cast<size_t>(i)] = true;
        }
    }
};

Color32 Index(uint8_t i) {
    return {i, i, i, 255};
}

// A picture of indices, rows from the bottom.
std::shared_ptr<Texture2D> Picture(int w, int h, const std::vector<uint8_t>& indices) {
    auto t = Texture2D::Create(w, h);
    for (int i = 0; i < w * h; ++i) {
        t->SetPixel(i % w, i / w, Index(indices[static_cast<size_t>(i)]));
    }
    return t;
}

uint8_t At(const Texture2D& t, int level, int i) {
    return t.mipPixels(level)[static_cast<size_t>(i)].r;
}

} // namespace

TEST(IndexMips, picksTheStillIndexNearestToTheAverageColour) {
    Palette pal;
    IndexMips mips(pal.colours, pal.cycled);
    // 4 x 2: a black-and-white checker on the left, three whites and a black on the right.
    auto t = Picture(4, 2, {1, 2, 2, 2, 2, 1, 1, 2});
    mips.Make(*t);
    EXPECT_TRUE(t->indexTexels);
    ASSERT_EQ(t->mipLevelCount(), 3);
    // Half black, half white is mid grey: index 3, never the cycling 20 though it is nearer still.
    EXPECT_EQ(At(*t, 1, 0), 3);
    EXPECT_EQ(At(*t, 1, 1), 4); // three quarters white
    EXPECT_EQ(At(*t, 2, 0), 3); // five eighths white (159) is still nearer 120 than 200
    EXPECT_EQ(t->mipPixels(1)[0], Index(3));
}

TEST(IndexMips, keepsUniformBlocksAndCyclingTexelsAsTheyAre) {
    Palette pal;
    pal.colours[5] = pal.colours[2]; // a second white
    IndexMips mips(pal.colours, pal.cycled);
    // 2 x 2 blocks of a 4 x 4 picture: all index 5 | three cycling, one black
    //                                    all index 21 | one cycling, three white
    auto t = Picture(4, 4, {5, 5, 21, 22, //
                            5, 5, 22, 1,  //
                            21, 21, 23, 2, //
                            21, 21, 2, 2});
    mips.Make(*t);
    EXPECT_EQ(At(*t, 1, 0), 5) << "a block of one index keeps it, not the first index of its colour";
    EXPECT_EQ(At(*t, 1, 1), 22) << "cycling texels covering half or more give the cycled index seen most";
    EXPECT_EQ(At(*t, 1, 2), 21);
    EXPECT_EQ(At(*t, 1, 3), 2) << "the still texels' own average, among still indices";
    EXPECT_EQ(At(*t, 2, 0), 21) << "half the picture cycles";
}

// What the device uploads: level 0 on the left, the other levels stacked upwards on its right, indices alone; a
// pixel written after the levels were made reaches it, the levels themselves stay until made again.
TEST(IndexMips, laysTheLevelsSideBySideInTheAtlasAndTheAtlasFollowsLaterPixels) {
    Palette pal;
    IndexMips mips(pal.colours, pal.cycled);
    auto t = Picture(4, 2, {1, 2, 2, 2, 2, 1, 1, 2});
    mips.Make(*t);
    ASSERT_EQ(t->indexAtlasWidth(), 6);
    ASSERT_EQ(t->indexAtlasHeight(), 2);
    const std::vector<uint8_t> expected = {1, 2, 2, 2, 3, 4, // row 0: level 0, then level 1
                                           2, 1, 1, 2, 3, 0}; // row 1: level 0, then level 2
    std::span<const uint8_t> atlas = t->IndexAtlas();
    EXPECT_EQ(std::vector<uint8_t>(atlas.begin(), atlas.end()), expected);
    t->SetPixel(0, 0, Index(4));
    atlas = t->IndexAtlas();
    EXPECT_EQ(atlas[0], 4);
    EXPECT_EQ(atlas[4], 3);
}
