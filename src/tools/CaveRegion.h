#pragma once

#include "tools/Region.h"

#include <utility>
#include <vector>

namespace Hollowmark {

// An irregular cave grown by a cellular automaton: a random fill, smoothing passes, then only the largest
// 4-connected open area. Nested in a room or a cave, it also opens the rock around it that does not touch it.
class CaveRegion : public Region {
public:
    int NoOfIterations = 2;
    Grid<int> Flood;       // open area of each cell; 0 = none
    Grid<int> BorderFlood; // non-zero where the border fill reached
    int floodIndex = 1;
    int borderfloodIndex = 1;
    std::vector<int> floodSizes; // cells of each open area by number; entry 0 stays 0

    CaveRegion(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions, Region* Parent);

    int PercentAreWalls() const { return percentAreWalls_; }
    void PercentAreWalls(int value) { percentAreWalls_ = value; }

    void Generate(int NoOfSubRegions) override;
    std::string RegionType() const override;

    void RandomFillMap();
    void MakeCaverns();
    int PlaceWallLogic(int x, int y) const;
    void FillCaves();
    void FloodFill(int x, int y, int indexToFill);
    void CleanUpBorder();
    bool isTouchingOpenArea(int x, int y) const;
    void floodFillBorder(int x, int y, int floodIndex);

private:
    int percentAreWalls_ = 0;
    std::vector<std::pair<int, int>> stack_; // the fills' pending cells
};

} // namespace Hollowmark
