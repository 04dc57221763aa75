#pragma once

#include "engine/nav/NavGeometry.h"

#include <Recast.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Voxel steps of a surface build that Recast's general ones do slowly for level geometry: solid columns written
// straight into the heightfield, upright faces and walls, the span filters, compaction with erosion by one cell,
// and tiles cut out of a compact heightfield built once.

// The columns of `bin` into `hf`: in each cell whose centre a column's top covers, solid from its bottom to the
// highest point of its top over the cell. A top is walkable when it is no steeper than `walkableY` (the cosine of
// the steepest slope).
bool RasterizeColumns(rcContext& ctx, const std::vector<NavColumn>& columns, const std::vector<int>& bin,
                      float walkableY, int flagMergeThr, rcHeightfield& hf);

// A triangle standing upright (its footprint a line) into `hf`: a span in every cell the line passes through, over
// the heights the triangle has within the cell, as Recast's rasteriser gives it.
bool RasterizeUpright(rcContext& ctx, const float* v0, const float* v1, const float* v2, unsigned char area,
                      int flagMergeThr, rcHeightfield& hf);

// An upright quad with upright sides (a wall, given as its two triangles) into `hf` at once: from its bottom corners
// `a` and `b` (x, y, z) up to the heights `aTop` and `bTop` above them. The cells and heights are those its two
// triangles give through Recast's rasteriser, their spans merged.
bool RasterizeWall(rcContext& ctx, const float* a, float aTop, const float* b, float bTop, unsigned char area,
                   int flagMergeThr, rcHeightfield& hf);

// Recast's three span filters in one pass, leaving what rcFilterLowHangingWalkableObstacles,
// rcFilterLedgeSpans and rcFilterWalkableLowHeightSpans in turn leave: a span is done with as soon as it is found to
// stand at a drop, and a cell of one span inside the field among cells of one span at most (level geometry) is told
// from their bottoms and tops, gathered first into arrays.
void FilterSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf);

// rcBuildCompactHeightfield then rcErodeWalkableArea by `erodeRadius` cells, their fields and arrays alike (the
// border distances are not kept). Erosion by one cell is done in the same pass: only the spans at an edge go. A cell
// of one span inside the field among cells of one span at most links from their bottoms and tops in arrays.
bool BuildCompactHeightfield(rcContext& ctx, int walkableHeight, int walkableClimb, int erodeRadius,
                             const rcHeightfield& hf, rcCompactHeightfield& chf);

// A window of a compact heightfield as a compact heightfield of its own: the spans and areas within it as they are,
// their links to spans outside it cut, as if its heightfield had held only the window's cells. Its arrays are kept
// from one cut to the next.
class CompactWindow {
public:
    CompactWindow() = default;
    CompactWindow(const CompactWindow&) = delete;
    CompactWindow& operator=(const CompactWindow&) = delete;

    // The cells from (x0, z0), `width` by `height`, of `field`; false when the window leaves the field or the
    // arrays cannot be had.
    bool Cut(const rcCompactHeightfield& field, int x0, int z0, int width, int height);
    rcCompactHeightfield& chf() { return chf_; }

private:
    rcCompactHeightfield chf_; // frees its arrays
    int cellCapacity_ = 0;
    int spanCapacity_ = 0;
    std::vector<std::pair<int, int>> rowRuns_; // the spans of each row of the window: first, end
};

} // namespace engine
