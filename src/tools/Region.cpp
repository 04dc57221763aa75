/*
 * Builds a region and its descendants by recursion, then merges their cells into one grid.
 * Construct sets up the cells, lets the kind shape them and places children, whose constructors
 * repeat this one layer deeper. Room numbers written into the parent's grid keep siblings from
 * overlapping. KelldeepGenerator::RegionIndex numbers the regions across the tree, and the shared
 * random sequence makes the order of draws part of the result.
 */
#include "tools/Region.h"

#include "tools/CaveRegion.h"
#include "tools/KelldeepGenerator.h"
#include "tools/RoomRegion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Hollowmark {

using engine::Random;

Region::Region(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions, Region* Parent) {
    Construct(index, RegionLayer, x, y, width, height, NoOfSubRegions, Parent);
}

// The order matters: InitRegion makes the grid that Generate shapes, and BuildSubRegions reads the
// room numbers already in it.
void Region::Construct(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions,
                       Region* Parent) {
    SubRegions.clear();
    InitRegion(index, RegionLayer, x, y, width, height, Parent);
    Generate(NoOfSubRegions);
    BuildSubRegions(NoOfSubRegions);
}

void Region::InitRegion(int index, int RegionLayer, int x, int y, int width, int height, Region* Parent) {
    engine::Logf("Region {} {} at {},{} {}x{}", RegionType(), index, x, y, width, height);
    ParentRegion = Parent;
    RegionIndex = index;
    layer = RegionLayer;
    originX_ = x;
    originY_ = y;
    mapWidth_ = width;
    mapHeight_ = height;
    // Must precede the fill below, which copies BaseHeight into the new cells.
    SetBaseHeight();
    GeneratorMap cell;
    cell.TileLayoutMap = OPEN;
    cell.FloorHeight = BaseHeight;
    cell.RoomMap = 0;
    Map = CellGrid(width, height, cell);
}

void Region::SetBaseHeight() {
    // Doubling keeps the height even: a draw of 5 gives 10.
    BaseHeight = Random::Range(0, 13) * 2;
}

std::string Region::RegionType() const {
    return "Base";
}

void Region::Generate(int /*NoOfSubRegions*/) {
    // The last column and row keep their open value.
    for (int x = 0; x < mapWidth_ && x < Map.Columns(); ++x) {
        for (int y = 0; y < mapHeight_ && y < Map.Rows(); ++y) {
            Map(x, y).TileLayoutMap = SOLID;
        }
    }
}

void Region::BuildSubRegions(int NoOfSubRegions) {
    if (NoOfSubRegions < 1) {
        return;
    }
    // Each layer places smaller children than the one above; layer 3 matches no case, which ends
    // the recursion.
    switch (layer) {
    case 0:
        FillSubRegionLarge(NoOfSubRegions);
        break;
    case 1:
        FillSubRegionMedium(NoOfSubRegions);
        break;
    case 2:
        FillSubRegionSmall(NoOfSubRegions);
        break;
    default:
        break;
    }
}

// Places a single child whatever count is asked for; the count drawn here becomes the child's own
// request. The two draws and the index come before the child is built, since its constructor draws
// and numbers further regions.
void Region::FillSubRegionLarge(int /*NoOfSubRegions*/) {
    const int count = Random::Range(1, 26);
    const int kind = Random::Range(0, 4);
    const int index = KelldeepGenerator::RegionIndex++;
    std::unique_ptr<Region> child;
    if (kind == 0) {
        child = std::make_unique<Region>(index, layer + 1, 1, 1, 62, 62, count, this);
    } else if (kind == 1) {
        child = std::make_unique<RoomRegion>(index, layer + 1, 1, 1, 62, 62, count, this);
    } else {
        child = std::make_unique<CaveRegion>(index, layer + 1, 1, 1, 62, 62, count, this);
    }
    SubRegions.push_back(std::move(child));
}

void Region::FillSubRegionMedium(int NoOfSubRegions) {
    FillSubRegion(NoOfSubRegions, 30, 30, 10, 10, true);
}

void Region::FillSubRegionSmall(int NoOfSubRegions) {
    FillSubRegion(NoOfSubRegions, 15, 15, 3, 3, false);
}

// Places up to n rooms within 8 * n attempts, so 5 rooms get 40. A colliding candidate costs an
// attempt, and a crowded region can end with fewer rooms than asked.
void Region::FillSubRegion(int n, int MaxDimX, int MaxDimY, int MinDimX, int MinDimY, bool medium) {
    int tries = 8 * n;
    while (tries > 0 && n > 0) {
        --tries;
        const RoomCandidate r = NewRoom(mapWidth_ - 1, mapHeight_ - 1, MaxDimX, MaxDimY, MinDimX, MinDimY);
        if (DoesRoomCollide(r)) {
            continue;
        }
        // The mark is one above the index taken below: at RegionIndex 7 the cells get 8 and the
        // child gets 7. It is thus not 0, which means free. It is written before the child is
        // built, because the child's own descendants advance the counter.
        PlaceRoom(r, KelldeepGenerator::RegionIndex + 1);
        const int k = Random::Range(0, 2);
        const int index = KelldeepGenerator::RegionIndex++;
        // Small rooms ask for no children and make no draw for it.
        const int m = medium ? Random::Range(0, 10) : 0;
        std::unique_ptr<Region> child;
        if (k == 1) {
            child = std::make_unique<CaveRegion>(index, layer + 1, r.x, r.y, r.dimX, r.dimY, m, this);
        } else {
            child = std::make_unique<RoomRegion>(index, layer + 1, r.x, r.y, r.dimX, r.dimY, m, this);
        }
        SubRegions.push_back(std::move(child));
        --n;
    }
}

Region::RoomCandidate Region::NewRoom(int MaxX, int MaxY, int MaxDimX, int MaxDimY, int MinDimX, int MinDimY) const {
    // Keeps the lower bound under the upper one when the limits meet or cross.
    const int lowX = MinDimX < MaxDimX ? MinDimX : MaxDimX - 1;
    const int lowY = MinDimY < MaxDimY ? MinDimY : MaxDimY - 1;
    RoomCandidate r;
    r.x = Random::Range(1, MaxX);
    r.y = Random::Range(1, MaxY);
    r.dimX = Random::Range(lowX, MaxDimX);
    r.dimY = Random::Range(lowY, MaxDimY);
    // Trims a room that reaches past the limit. In a region 62 wide MaxX is 61, so x 50 with dimX
    // 20 is cut to 11 and ends at column 61. A trimmed side may be shorter than the minimum.
    if (r.x + r.dimX >= MaxX) {
        r.dimX = MaxX - r.x;
    }
    if (r.y + r.dimY >= MaxY) {
        r.dimY = MaxY - r.y;
    }
    return r;
}

// Both ends are inclusive, as in PlaceRoom: a room at x 10 with dimX 5 holds columns 10 to 15, so
// on the same rows one starting at 15 collides and one at 16 does not.
bool Region::DoesRoomCollide(const RoomCandidate& candidate) const {
    for (int i = candidate.x; i <= candidate.x + candidate.dimX; ++i) {
        if (i > mapWidth_ || i >= Map.Columns()) {
            return false;
        }
        for (int j = candidate.y; j <= candidate.y + candidate.dimY && j <= mapHeight_ && j < Map.Rows(); ++j) {
            if (Map(i, j).RoomMap != 0) {
                return true;
            }
        }
    }
    return false;
}

void Region::PlaceRoom(const RoomCandidate& candidate, int roomIndex) {
    for (int i = candidate.x; i <= candidate.x + candidate.dimX && i <= mapWidth_ && i < Map.Columns(); ++i) {
        for (int j = candidate.y; j <= candidate.y + candidate.dimY && j <= mapHeight_ && j < Map.Rows(); ++j) {
            Map(i, j).RoomMap = roomIndex;
        }
    }
}

Region::CellGrid Region::GetEntireMap() const {
    CellGrid grid(mapWidth_, mapHeight_);
    PaintInto(grid, 0, 0);
    return grid;
}

// Paints this region first and its children after, so the deepest region wins a cell. Origins add
// up on the way down: a room at (10, 5) in a region at (1, 1) lands at (11, 6). Cells outside the
// grid are dropped.
void Region::PaintInto(CellGrid& grid, int x, int y) const {
    for (int j = 0; j < Map.Columns(); ++j) {
        for (int k = 0; k < Map.Rows(); ++k) {
            if (grid.Contains(x + j, y + k)) {
                grid(x + j, y + k) = Map(j, k);
            }
        }
    }
    for (const auto& child : SubRegions) {
        child->PaintInto(grid, x + child->originX(), y + child->originY());
    }
}

bool Region::IsWall(int x, int y) const {
    // The grid has one more column and row than the size, and that last one counts as wall
    // whatever it holds: x 62 in a region 62 wide.
    if (x < 0 || y < 0 || x > mapWidth_ - 1 || y > mapHeight_ - 1) {
        return true;
    }
    return Map(x, y).TileLayoutMap == SOLID;
}

// Leaves out the cell itself, so a scope of 1 by 1 gives 0 to 8. At corner (0, 0) five neighbours
// lie outside and count as walls.
int Region::GetAdjacentWalls(int x, int y, int scopeX, int scopeY) const {
    int walls = 0;
    for (int dy = -scopeY; dy <= scopeY; ++dy) {
        for (int dx = -scopeX; dx <= scopeX; ++dx) {
            if ((dx != 0 || dy != 0) && IsWall(x + dx, y + dy)) {
                ++walls;
            }
        }
    }
    return walls;
}

} // namespace Hollowmark
