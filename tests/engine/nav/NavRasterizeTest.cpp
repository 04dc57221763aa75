#include "engine/nav/NavRasterize.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

struct HeightfieldDeleter {
    void operator()(rcHeightfield* hf) const { rcFreeHeightField(hf); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* chf) const { rcFreeCompactHeightfield(chf); }
};
using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;
using Compact = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;

constexpr float kCell = 0.2f;
constexpr float kCellHeight = 0.15f;
constexpr int kSize = 24;

Heightfield Empty(rcContext& ctx) {
    Heightfield hf(rcAllocHeightfield());
    const float bmin[3] = {0, -1, 0};
    const float bmax[3] = {kSize * kCell, 9, kSize * kCell};
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, kSize, kSize, bmin, bmax, kCell, kCellHeight));
    return hf;
}

// Every cell's spans as (bottom, top, area), z major.
std::vector<std::vector<std::array<int, 3>>> Spans(const rcHeightfield& hf) {
    std::vector<std::vector<std::array<int, 3>>> cells(static_cast<size_t>(hf.width * hf.height));
    for (int i = 0; i < hf.width * hf.height; ++i) {
        for (const rcSpan* s = hf.spans[i]; s; s = s->next) {
            cells[static_cast<size_t>(i)].push_back(
                {static_cast<int>(s->smin), static_cast<int>(s->smax), static_cast<int>(s->area)});
        }
    }
    return cells;
}

} // namespace

// Walls off the cell grid, so that no face runs along a cell's edge, where either rasteriser may fall either way.
TEST(NavRasterize, anUprightTriangleFillsTheCellsAndHeightsRecastsRasteriserGivesIt) {
    const std::vector<std::array<float, 9>> walls = {
        {0.53f, 0.0f, 1.07f, 0.53f, 2.0f, 1.07f, 3.91f, 2.0f, 1.07f},  // along x
        {1.13f, 0.1f, 0.31f, 1.13f, 0.1f, 4.22f, 1.13f, 3.0f, 0.31f},  // along z, leaning top
        {0.37f, 0.0f, 0.41f, 3.77f, 0.0f, 2.93f, 2.07f, 1.7f, 1.67f},  // diagonal gable
        {4.41f, -0.5f, 3.97f, 0.29f, 0.2f, 0.33f, 2.35f, 2.5f, 2.15f}, // diagonal, off level ground
    };
    for (size_t n = 0; n < walls.size(); ++n) {
        const std::array<float, 9>& v = walls[n];
        rcContext ctx(false);
        Heightfield ours = Empty(ctx);
        Heightfield theirs = Empty(ctx);
        ASSERT_TRUE(engine::RasterizeUpright(ctx, &v[0], &v[3], &v[6], RC_NULL_AREA, 2, *ours));
        ASSERT_TRUE(rcRasterizeTriangle(&ctx, &v[0], &v[3], &v[6], RC_NULL_AREA, *theirs, 2));
        EXPECT_EQ(Spans(*ours), Spans(*theirs)) << "wall " << n;
    }
}

TEST(NavRasterize, aColumnIsSolidFromItsBottomToItsTopInEveryCellItsTopCovers) {
    rcContext ctx(false);
    // A flat top over a rectangle's half, and a ramp rising 0.9 over 2.4 along x.
    const std::vector<engine::NavColumn> columns = {
        {{0.0f, 1.2f, 0.0f}, {2.4f, 1.2f, 0.0f}, {2.4f, 1.2f, 2.4f}, 0.3f, 2},
        {{2.4f, 0.0f, 0.0f}, {4.8f, 0.9f, 0.0f}, {4.8f, 0.9f, 2.4f}, 0.0f, 0},
    };
    Heightfield hf = Empty(ctx);
    ASSERT_TRUE(engine::RasterizeColumns(ctx, columns, {0, 1}, 0.64f, 2, *hf));
    const auto cells = Spans(*hf);
    auto at = [&](int x, int z) { return cells[static_cast<size_t>(x + z * kSize)]; };
    // The flat half: below its diagonal from (0, 0) to (12, 12) cells, 1.3 to 2.2 above the floor at -1.
    ASSERT_EQ(at(8, 3).size(), 1u);
    EXPECT_EQ(at(8, 3)[0], (std::array<int, 3>{8, 15, 3}));
    EXPECT_TRUE(at(3, 8).empty()) << "above the diagonal";
    EXPECT_EQ(at(5, 5).size(), 1u) << "a centre on the edge counts";
    // The ramp: the top over a cell reaches its higher side's height; walkable (area 1) at 20 degrees.
    for (int x = 13; x < 24; ++x) {
        ASSERT_EQ(at(x, 1).size(), 1u) << x;
        const float high = 1.0f + 0.9f * static_cast<float>(x + 1 - 12) / 12.0f;
        EXPECT_EQ(at(x, 1)[0][1], static_cast<int>(std::ceil(high / kCellHeight - 1e-3f))) << x;
        EXPECT_EQ(at(x, 1)[0][0], 6);
        EXPECT_EQ(at(x, 1)[0][2], 1);
    }
    // Too steep to walk: the same ramp rising 3.
    Heightfield steep = Empty(ctx);
    const std::vector<engine::NavColumn> cliff = {
        {{2.4f, 0.0f, 0.0f}, {4.8f, 3.0f, 0.0f}, {4.8f, 3.0f, 2.4f}, 0.0f, 0}};
    ASSERT_TRUE(engine::RasterizeColumns(ctx, cliff, {0}, 0.64f, 2, *steep));
    EXPECT_EQ(Spans(*steep)[static_cast<size_t>(20 + kSize)][0][2], RC_NULL_AREA);
}

// Random terraces, walls and holes: the one-pass erosion leaves what Recast's distance field leaves.
TEST(NavRasterize, erodingByOneCellMatchesRecastsErosion) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        rcContext ctx(false);
        Heightfield hf = Empty(ctx);
        for (int z = 0; z < kSize; ++z) {
            for (int x = 0; x < kSize; ++x) {
                const int roll = static_cast<int>(random() % 10);
                if (roll == 0) {
                    continue; // a hole
                }
                const int top = roll == 1 ? 40 : 6 + (x / 6 + z / 5) % 3;
                ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, z, 0, static_cast<unsigned short>(top), roll == 1 ? 0 : 1, 2));
                if (roll == 2) {
                    ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, z, 20, 22, 1, 2)); // a shelf above
                }
            }
        }
        Compact ours(rcAllocCompactHeightfield());
        Compact theirs(rcAllocCompactHeightfield());
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, 8, 3, *hf, *ours));
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, 8, 3, *hf, *theirs));
        std::vector<uint8_t> scratch;
        for (int radius : {1, 2}) {
            ASSERT_TRUE(engine::ErodeWalkableArea(ctx, radius, *ours, scratch));
            ASSERT_TRUE(rcErodeWalkableArea(&ctx, radius, *theirs));
            ASSERT_EQ(ours->spanCount, theirs->spanCount);
            EXPECT_EQ(std::vector<uint8_t>(ours->areas, ours->areas + ours->spanCount),
                      std::vector<uint8_t>(theirs->areas, theirs->areas + theirs->spanCount))
                << "seed " << seed << " radius " << radius;
        }
    }
}

// Terraces a step or a drop apart, holes, shelves above some cells and a few unwalkable spans: the ledge filter
// takes off the spans Recast's takes off.
TEST(NavRasterize, theLedgeFilterLeavesWhatRecastsLeaves) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        rcContext ctx(false);
        Heightfield ours = Empty(ctx);
        Heightfield theirs = Empty(ctx);
        for (int z = 0; z < kSize; ++z) {
            for (int x = 0; x < kSize; ++x) {
                if (random() % 8 == 0) {
                    continue;
                }
                int at = (x / 4 + z / 3) % 3 * 2 + (random() % 10 == 0 ? static_cast<int>(random() % 6) : 0);
                const int spans = random() % 4 == 0 ? 2 + static_cast<int>(random() % 2) : 1;
                for (int k = 0; k < spans; ++k) {
                    const int top = at + 1 + static_cast<int>(random() % 2);
                    const unsigned char area = random() % 6 == 0 ? RC_NULL_AREA : 1;
                    for (rcHeightfield* hf : {ours.get(), theirs.get()}) {
                        ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, z, static_cast<unsigned short>(at),
                                              static_cast<unsigned short>(top), area, 1));
                    }
                    at = top + 3 + static_cast<int>(random() % 12);
                }
            }
        }
        engine::FilterLedgeSpans(6, 2, *ours);
        rcFilterLedgeSpans(&ctx, 6, 2, *theirs);
        const auto mine = Spans(*ours);
        EXPECT_EQ(mine, Spans(*theirs)) << "seed " << seed;
        int walkable = 0;
        for (const auto& cell : mine) {
            for (const auto& span : cell) {
                walkable += span[2] != RC_NULL_AREA;
            }
        }
        EXPECT_GT(walkable, 100) << "enough left to tell";
    }
}
