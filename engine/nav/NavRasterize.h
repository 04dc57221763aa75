#pragma once

#include "engine/nav/NavGeometry.h"

#include <Recast.h>

#include <cstdint>
#include <vector>

namespace engine {

// Voxel steps of a surface build that Recast's general ones do slowly for level geometry: solid columns written
// straight into the heightfield, upright faces, ledges and erosion by one cell.

// The columns of `bin` into `hf`: in each cell whose centre a column's top covers, solid from its bottom to the
// highest point of its top over the cell. A top is walkable when it is no steeper than `walkableY` (the cosine of
// the steepest slope).
bool RasterizeColumns(rcContext& ctx, const std::vector<NavColumn>& columns, const std::vector<int>& bin,
                      float walkableY, int flagMergeThr, rcHeightfield& hf);

// A triangle standing upright (its footprint a line) into `hf`: a span in every cell the line passes through, over
// the heights the triangle has within the cell, as Recast's rasteriser gives it.
bool RasterizeUpright(rcContext& ctx, const float* v0, const float* v1, const float* v2, unsigned char area,
                      int flagMergeThr, rcHeightfield& hf);

// rcFilterLedgeSpans, done with a span as soon as it is found to stand at a drop.
void FilterLedgeSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf);

// rcErodeWalkableArea; for a radius of one cell a single pass (only the cells at the edge go).
bool ErodeWalkableArea(rcContext& ctx, int radius, rcCompactHeightfield& chf, std::vector<uint8_t>& scratch);

} // namespace engine
