#include "engine/nav/NavRasterize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// Walls as two triangles split along a diagonal: a rectangle, a gable end leaning along z, a diagonal one with a
// sloping foot, all off the cell grid.
struct WallQuad {
    std::array<float, 3> a, b;
    float aTop, bTop;
};
std::vector<WallQuad> WallQuads() {
    return {
        {{0.53f, 0.0f, 1.07f}, {3.91f, 0.0f, 1.07f}, 2.0f, 2.0f},
        {{1.13f, 0.1f, 0.31f}, {1.13f, 0.1f, 4.22f}, 3.0f, 1.2f},
        {{0.37f, -0.4f, 0.41f}, {3.77f, 0.3f, 2.93f}, 1.7f, 2.6f},
    };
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

// The wall quads, each against its two triangles through Recast's rasteriser.
TEST(NavRasterize, aWallQuadFillsTheCellsAndHeightsItsTwoTrianglesGiveThroughRecastsRasteriser) {
    const std::vector<WallQuad> walls = WallQuads();
    for (size_t n = 0; n < walls.size(); ++n) {
        const WallQuad& q = walls[n];
        const std::array<float, 3> aTop = {q.a[0], q.aTop, q.a[2]}, bTop = {q.b[0], q.bTop, q.b[2]};
        rcContext ctx(false);
        Heightfield ours = Empty(ctx);
        Heightfield theirs = Empty(ctx);
        ASSERT_TRUE(engine::RasterizeWall(ctx, q.a.data(), q.aTop, q.b.data(), q.bTop, RC_NULL_AREA, 2, *ours));
        ASSERT_TRUE(rcRasterizeTriangle(&ctx, q.a.data(), aTop.data(), bTop.data(), RC_NULL_AREA, *theirs, 2));
        ASSERT_TRUE(rcRasterizeTriangle(&ctx, q.a.data(), bTop.data(), q.b.data(), RC_NULL_AREA, *theirs, 2));
        EXPECT_EQ(Spans(*ours), Spans(*theirs)) << "wall " << n;
    }
}

// The same walls over floors already there, of random heights, some with a shelf above: the wall's spans merge
// with theirs (areas, tops within the merge threshold or not) as Recast's rcAddSpan merges them.
TEST(NavRasterize, aWallOverSpansAlreadyThereMergesWithThemAsRecastDoes) {
    const std::vector<WallQuad> walls = WallQuads();
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        rcContext ctx(false);
        Heightfield ours = Empty(ctx);
        Heightfield theirs = Empty(ctx);
        for (int z = 0; z < kSize; ++z) {
            for (int x = 0; x < kSize; ++x) {
                const auto top = static_cast<unsigned short>(2 + random() % 20);
                const auto area = static_cast<unsigned char>(1 + random() % 2);
                const bool shelf = random() % 4 == 0;
                const auto shelfBottom = static_cast<unsigned short>(top + 2 + random() % 12);
                for (rcHeightfield* hf : {ours.get(), theirs.get()}) {
                    ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, z, 0, top, area, 2));
                    if (shelf) {
                        ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, z, shelfBottom,
                                              static_cast<unsigned short>(shelfBottom + 2), area, 2));
                    }
                }
            }
        }
        for (const WallQuad& q : walls) {
            ASSERT_TRUE(engine::RasterizeWall(ctx, q.a.data(), q.aTop, q.b.data(), q.bTop, RC_NULL_AREA, 2, *ours));
            Heightfield alone = Empty(ctx);
            ASSERT_TRUE(engine::RasterizeWall(ctx, q.a.data(), q.aTop, q.b.data(), q.bTop, RC_NULL_AREA, 2, *alone));
            for (int i = 0; i < kSize * kSize; ++i) {
                for (const rcSpan* s = alone->spans[i]; s; s = s->next) {
                    ASSERT_TRUE(rcAddSpan(&ctx, *theirs, i % kSize, i / kSize, static_cast<unsigned short>(s->smin),
                                          static_cast<unsigned short>(s->smax), static_cast<unsigned char>(s->area),
                                          2));
                }
            }
        }
        EXPECT_EQ(Spans(*ours), Spans(*theirs)) << "seed " << seed;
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

// Random terraces, walls and holes: erosion in the compacting pass leaves what Recast's distance field leaves.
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
        for (int radius : {1, 2}) {
            Compact ours(rcAllocCompactHeightfield());
            Compact theirs(rcAllocCompactHeightfield());
            ASSERT_TRUE(engine::BuildCompactHeightfield(ctx, 8, 3, radius, *hf, *ours));
            ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, 8, 3, *hf, *theirs));
            ASSERT_TRUE(rcErodeWalkableArea(&ctx, radius, *theirs));
            ASSERT_EQ(ours->spanCount, theirs->spanCount);
            EXPECT_EQ(std::vector<uint8_t>(ours->areas, ours->areas + ours->spanCount),
                      std::vector<uint8_t>(theirs->areas, theirs->areas + theirs->spanCount))
                << "seed " << seed << " radius " << radius;
        }
    }
}

// Terraces a step or a drop apart, holes, shelves above some cells, a few unwalkable spans and gaps too low to
// stand in.
namespace {

Heightfield Terraces(rcContext& ctx, unsigned seed) {
    std::mt19937 random(seed);
    Heightfield hf = Empty(ctx);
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
                EXPECT_TRUE(rcAddSpan(&ctx, *hf, x, z, static_cast<unsigned short>(at),
                                      static_cast<unsigned short>(top), area, 1));
                at = top + 3 + static_cast<int>(random() % 12);
            }
        }
    }
    return hf;
}

} // namespace

// The one-pass filter takes off (and its low hanging obstacle step puts on) the spans Recast's three filters in
// turn do.
TEST(NavRasterize, theOnePassFilterLeavesWhatRecastsThreeFiltersLeave) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        rcContext ctx(false);
        Heightfield ours = Terraces(ctx, seed);
        Heightfield theirs = Terraces(ctx, seed);
        engine::FilterSpans(6, 2, *ours);
        rcFilterLowHangingWalkableObstacles(&ctx, 2, *theirs);
        rcFilterLedgeSpans(&ctx, 6, 2, *theirs);
        rcFilterWalkableLowHeightSpans(&ctx, 6, *theirs);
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

namespace {

// Every cell's compact spans as (y, h, area, links), z major.
std::vector<std::vector<std::array<int, 4>>> CompactSpans(const rcCompactHeightfield& chf) {
    std::vector<std::vector<std::array<int, 4>>> cells(static_cast<size_t>(chf.width * chf.height));
    for (int i = 0; i < chf.width * chf.height; ++i) {
        const rcCompactCell& c = chf.cells[i];
        for (int k = static_cast<int>(c.index); k < static_cast<int>(c.index + c.count); ++k) {
            const rcCompactSpan& s = chf.spans[k];
            cells[static_cast<size_t>(i)].push_back({static_cast<int>(s.y), static_cast<int>(s.h),
                                                     static_cast<int>(chf.areas[k]), static_cast<int>(s.con)});
        }
    }
    return cells;
}

} // namespace

TEST(NavRasterize, theCompactHeightfieldIsRecastsAndAWindowCutOutOfItIsTheWindowsOwn) {
    // The cut shifts a cell's index as the low 24 bits of its word and keeps its count in the high 8.
    rcCompactCell cell{5, 7};
    uint32_t word = 0;
    std::memcpy(&word, &cell, sizeof(word));
    ASSERT_EQ(word, 5u | 7u << 24);
    for (unsigned seed : {1u, 2u}) {
        rcContext ctx(false);
        Heightfield hf = Terraces(ctx, seed);
        Compact ours(rcAllocCompactHeightfield());
        Compact theirs(rcAllocCompactHeightfield());
        ASSERT_TRUE(engine::BuildCompactHeightfield(ctx, 3, 2, 0, *hf, *ours));
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, 3, 2, *hf, *theirs));
        ASSERT_EQ(ours->spanCount, theirs->spanCount);
        EXPECT_EQ(CompactSpans(*ours), CompactSpans(*theirs)) << "seed " << seed;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ours->bmin[k], theirs->bmin[k]);
            EXPECT_EQ(ours->bmax[k], theirs->bmax[k]);
        }

        // The window's cells in a heightfield of their own.
        constexpr int x0 = 5, z0 = 3, w = 12, h = 17;
        Heightfield part(rcAllocHeightfield());
        const float bmin[3] = {hf->bmin[0] + x0 * kCell, hf->bmin[1], hf->bmin[2] + z0 * kCell};
        const float bmax[3] = {bmin[0] + w * kCell, hf->bmax[1], bmin[2] + h * kCell};
        ASSERT_TRUE(rcCreateHeightfield(&ctx, *part, w, h, bmin, bmax, kCell, kCellHeight));
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                for (const rcSpan* s = hf->spans[x0 + x + (z0 + z) * kSize]; s; s = s->next) {
                    ASSERT_TRUE(rcAddSpan(&ctx, *part, x, z, static_cast<unsigned short>(s->smin),
                                          static_cast<unsigned short>(s->smax), static_cast<unsigned char>(s->area),
                                          1));
                }
            }
        }
        Compact own(rcAllocCompactHeightfield());
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, 3, 2, *part, *own));
        engine::CompactWindow window;
        EXPECT_FALSE(window.Cut(*ours, x0, z0, kSize, h)) << "past the field's side";
        ASSERT_TRUE(window.Cut(*ours, x0, z0, w, h));
        ASSERT_TRUE(window.Cut(*ours, x0, z0, w, h)) << "again, into the same arrays";
        const rcCompactHeightfield& cut = window.chf();
        ASSERT_EQ(cut.width, w);
        ASSERT_EQ(cut.spanCount, own->spanCount);
        EXPECT_EQ(CompactSpans(cut), CompactSpans(*own)) << "seed " << seed;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(cut.bmin[k], own->bmin[k], 1e-5f);
            EXPECT_NEAR(cut.bmax[k], own->bmax[k], 1e-5f);
        }
    }
}

// The filter and the compacting pass, one after the other as a build has them, against Recast's steps for climbs
// and heights of agents and beyond what their shortcuts hold for (these take the general way throughout).
TEST(NavRasterize, theFilterAndTheCompactingPassMatchRecastForClimbsAndHeightsTheirShortcutsDoNotHoldFor) {
    struct Agent {
        int height, climb;
    };
    const std::vector<Agent> agents = {{6, 2}, {2, 0}, {0, 3}, {4, 9000}, {60000, 2}};
    for (const Agent& agent : agents) {
        for (unsigned seed : {5u, 6u}) {
            rcContext ctx(false);
            Heightfield ours = Terraces(ctx, seed);
            Heightfield theirs = Terraces(ctx, seed);
            engine::FilterSpans(agent.height, agent.climb, *ours);
            rcFilterLowHangingWalkableObstacles(&ctx, agent.climb, *theirs);
            rcFilterLedgeSpans(&ctx, agent.height, agent.climb, *theirs);
            rcFilterWalkableLowHeightSpans(&ctx, agent.height, *theirs);
            Compact ourField(rcAllocCompactHeightfield());
            Compact theirField(rcAllocCompactHeightfield());
            ASSERT_TRUE(engine::BuildCompactHeightfield(ctx, agent.height, agent.climb, 1, *ours, *ourField));
            ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, agent.height, agent.climb, *theirs, *theirField));
            ASSERT_TRUE(rcErodeWalkableArea(&ctx, 1, *theirField));
            EXPECT_EQ(CompactSpans(*ourField), CompactSpans(*theirField))
                << "height " << agent.height << " climb " << agent.climb << " seed " << seed;
        }
    }
}
