/*
 * Builds the cave in Map in stages, each reading what the one before left there. Random rock is
 * smoothed in place, open areas are numbered in Flood, and everything but the largest is turned
 * back to rock. The optional border pass then relies on Flood being non-zero only in the kept
 * cave. Both fills share stack_ and clear it on entry, so one must not run inside the other.
 */
#include "tools/CaveRegion.h"

#include "engine/core/Random.h"

namespace Hollowmark {

CaveRegion::CaveRegion(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions,
                       Region* Parent) {
    // Set before Construct, which runs here and not in the base constructor, so that a virtual
    // call made during it reaches this class's overrides.
    NoOfIterations = 2;
    floodIndex = 1;
    borderfloodIndex = 1;
    floodSizes.clear();
    Construct(index, RegionLayer, x, y, width, height, NoOfSubRegions, Parent);
}

std::string CaveRegion::RegionType() const {
    return "Cave";
}

void CaveRegion::Generate(int /*NoOfSubRegions*/) {
    PercentAreWalls(40);
    RandomFillMap();
    for (int i = 0; i < NoOfIterations; ++i) {
        MakeCaverns();
    }
    // A fresh grid of zeros, because FillCaves takes 0 to mean not yet visited.
    Flood = Grid<int>(MapWidth(), MapHeight(), 0);
    FillCaves();
    if (layer >= 2 && (!ParentRegion || ParentRegion->RegionType() != "Base")) {
        CleanUpBorder();
    }
}

void CaveRegion::RandomFillMap() {
    const int w = MapWidth();
    const int h = MapHeight();
    for (int y = 0; y < Map.Rows(); ++y) {
        for (int x = 0; x < Map.Columns(); ++x) {
            GeneratorMap cell; // RoomMap 0, FloorHeight 0
            // The outer edge and the middle row start as rock whatever the roll; with h = 10 that
            // is row 5. Smoothing may still open some of these cells.
            const bool fixed = x == 0 || y == 0 || x == w - 1 || y == h - 1 || y == h / 2;
            if (fixed) {
                cell.TileLayoutMap = SOLID;
            } else {
                // At 40 percent a roll of 40 or less is rock and 41 or more is open.
                cell.TileLayoutMap = engine::Random::Range(1, 101) > PercentAreWalls() ? OPEN : SOLID;
            }
            Map(x, y) = cell;
        }
    }
}

int CaveRegion::PlaceWallLogic(int x, int y) const {
    // The two thresholds differ by one so that a cell with exactly 4 walls keeps its state: rock
    // stays rock and open stays open. With 5 or more both become rock, with 3 or fewer both become
    // open.
    const int walls = GetAdjacentWalls(x, y, 1, 1);
    if (Map(x, y).TileLayoutMap != SOLID) {
        return walls < 5 ? OPEN : SOLID;
    }
    return walls < 4 ? OPEN : SOLID;
}

void CaveRegion::MakeCaverns() {
    // In place: later cells see the new values of earlier ones.
    for (int y = 0; y < Map.Rows(); ++y) {
        for (int x = 0; x < Map.Columns(); ++x) {
            Map(x, y).TileLayoutMap = PlaceWallLogic(x, y);
        }
    }
}

void CaveRegion::FillCaves() {
    // Entry 0 stands for no area, so an area's number is also its index in floodSizes.
    floodSizes.assign(1, 0);
    for (int x = 0; x < Map.Columns(); ++x) {
        for (int y = 0; y < Map.Rows(); ++y) {
            if (Flood(x, y) == 0 && Map(x, y).TileLayoutMap != SOLID) {
                floodSizes.push_back(0);
                FloodFill(x, y, floodIndex);
                ++floodIndex;
            }
        }
    }
    // The strict comparison gives a tie to the lower number: sizes 0, 12, 40, 40 pick area 2. With
    // no open cell best stays 0, which matches the whole of Flood, and the pass below changes
    // nothing.
    size_t best = 0;
    for (size_t k = 1; k < floodSizes.size(); ++k) {
        if (floodSizes[k] > floodSizes[best]) {
            best = k;
        }
    }
    for (int x = 0; x < Map.Columns(); ++x) {
        for (int y = 0; y < Map.Rows(); ++y) {
            if (Flood(x, y) != static_cast<int>(best)) {
                Map(x, y).TileLayoutMap = SOLID;
                Flood(x, y) = 0;
            }
        }
    }
}

void CaveRegion::FloodFill(int x, int y, int k) {
    // An explicit stack: a cave's area can cover the whole grid.
    const auto size = static_cast<size_t>(k);
    if (floodSizes.size() <= size) {
        floodSizes.resize(size + 1, 0);
    }
    stack_.clear();
    Flood(x, y) = k;
    ++floodSizes[size];
    stack_.emplace_back(x, y);
    constexpr int dx[] = {1, -1, 0, 0};
    constexpr int dy[] = {0, 0, 1, -1};
    while (!stack_.empty()) {
        const auto [cx, cy] = stack_.back();
        stack_.pop_back();
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dx[d];
            const int ny = cy + dy[d];
            if (Map.Contains(nx, ny) && Map(nx, ny).TileLayoutMap != SOLID && Flood(nx, ny) == 0) {
                // Marked when pushed, not when popped, so a cell reached from two sides is stacked
                // and counted once.
                Flood(nx, ny) = k;
                ++floodSizes[size];
                stack_.emplace_back(nx, ny);
            }
        }
    }
}

void CaveRegion::CleanUpBorder() {
    BorderFlood = Grid<int>(MapWidth(), MapHeight(), 0);
    const int w = MapWidth();
    const int h = MapHeight();
    for (int x = 0; x < Map.Columns(); ++x) {
        for (int y = 0; y < Map.Rows(); ++y) {
            const bool edge = x == 0 || y == 0 || x == w || y == h;
            if (edge && !isTouchingOpenArea(x, y)) {
                // A start that an earlier fill has reached returns at once but still uses up a
                // number; the pass below tests only for non-zero.
                floodFillBorder(x, y, borderfloodIndex);
                ++borderfloodIndex;
            }
        }
    }
    // Opened only after the fills are done: isTouchingOpenArea reads Map, so opening cells along
    // the way would stop later fills beside them.
    for (int x = 0; x < Map.Columns(); ++x) {
        for (int y = 0; y < Map.Rows(); ++y) {
            if (BorderFlood(x, y) != 0) {
                Map(x, y).TileLayoutMap = OPEN;
            }
        }
    }
}

bool CaveRegion::isTouchingOpenArea(int x, int y) const {
    if (Map(x, y).TileLayoutMap != SOLID) {
        return true;
    }
    // Steps of 2 visit the four diagonal neighbours: for (5, 5) these are (4, 4), (4, 6), (6, 4)
    // and (6, 6).
    for (int dx = -1; dx <= 1; dx += 2) {
        for (int dy = -1; dy <= 1; dy += 2) {
            if (Flood.Contains(x + dx, y + dy) && Flood(x + dx, y + dy) != 0) {
                return true;
            }
        }
    }
    return false;
}

void CaveRegion::floodFillBorder(int x, int y, int k) {
    // Diagonal steps only, on an explicit stack; the set reached does not depend on the order of the visits.
    stack_.clear();
    stack_.emplace_back(x, y);
    while (!stack_.empty()) {
        const auto [cx, cy] = stack_.back();
        stack_.pop_back();
        // Cells are marked when popped, so one may be stacked several times; the repeats end here.
        if (BorderFlood(cx, cy) != 0) {
            continue;
        }
        BorderFlood(cx, cy) = k;
        // A diagonal step keeps x + y even or odd, so a fill from (0, 0) reaches only cells with
        // an even sum.
        for (int dx = -1; dx <= 1; dx += 2) {
            for (int dy = -1; dy <= 1; dy += 2) {
                const int nx = cx + dx;
                const int ny = cy + dy;
                if (Map.Contains(nx, ny) && BorderFlood(nx, ny) == 0 && !isTouchingOpenArea(nx, ny)) {
                    stack_.emplace_back(nx, ny);
                }
            }
        }
    }
}

} // namespace Hollowmark
