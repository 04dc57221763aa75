#pragma once

#include "tools/GeneratorClasses.h"
#include "tools/GeneratorMap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Hollowmark {

// A rectangle of the generated level with its own grid of cells and the regions placed inside it. The whole
// subtree is grown inside the constructor, depth first, so the order of the random draws is the order of
// construction. The "Base" kind: solid rock, with rooms and caves placed inside.
class Region : public GeneratorClasses {
public:
    static constexpr int SOLID = 0;
    static constexpr int OPEN = 1;

    // A proposed room: cells x to x + dimX and y to y + dimY inclusive of the placing region's grid.
    struct RoomCandidate {
        int index = 0;
        int x = 0;
        int y = 0;
        int dimX = 0;
        int dimY = 0;
    };

    // Cells [x, y] for x from 0 to width and y from 0 to height inclusive; a size below 0 gives no cells.
    template <typename Cell> class Grid {
    public:
        Grid() = default;
        Grid(int width, int height, const Cell& fill = Cell{})
            : columns_(std::max(width + 1, 0)), rows_(std::max(height + 1, 0)),
              cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), fill) {}
        int Columns() const { return columns_; }
        int Rows() const { return rows_; }
        bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
        Cell& operator()(int x, int y) { return cells_[static_cast<size_t>(x * rows_ + y)]; }
        const Cell& operator()(int x, int y) const { return cells_[static_cast<size_t>(x * rows_ + y)]; }
        // Column x as a run of its rows.
        Cell* Column(int x) { return cells_.data() + static_cast<size_t>(x * rows_); }
        const Cell* Column(int x) const { return cells_.data() + static_cast<size_t>(x * rows_); }

    private:
        int columns_ = 0;
        int rows_ = 0;
        std::vector<Cell> cells_;
    };
    using CellGrid = Grid<GeneratorMap>;

    int RegionIndex = 0;
    int layer = 0; // root 0, large region 1, rooms and caves 2, small rooms and caves 3
    CellGrid Map;
    int BaseHeight = 0;
    Region* ParentRegion = nullptr;
    std::vector<std::unique_ptr<Region>> SubRegions;

    Region(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions, Region* Parent);
    virtual ~Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    int MapWidth() const { return mapWidth_; }
    int MapHeight() const { return mapHeight_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    virtual void Generate(int NoOfSubRegions);
    virtual void FillSubRegionLarge(int NoOfSubRegions);
    virtual void FillSubRegionMedium(int NoOfSubRegions);
    virtual void FillSubRegionSmall(int NoOfSubRegions);
    virtual void StyleArea() {}
    virtual void SetBaseHeight();
    virtual std::string RegionType() const;

    void InitRegion(int index, int RegionLayer, int x, int y, int width, int height, Region* Parent);
    void BuildSubRegions(int NoOfSubRegions);
    RoomCandidate NewRoom(int MaxX, int MaxY, int MaxDimX, int MaxDimY, int MinDimX, int MinDimY) const;
    bool DoesRoomCollide(const RoomCandidate& candidate) const;
    void PlaceRoom(const RoomCandidate& candidate, int roomIndex);
    // This region's cells with every sub-region's over them.
    CellGrid GetEntireMap() const;
    // Into `grid` with this region's cell [0, 0] at (x, y).
    void PaintInto(CellGrid& grid, int x, int y) const;

    // Outside columns 0 to w - 1 and rows 0 to h - 1 counts as wall.
    bool IsWall(int x, int y) const;
    int GetAdjacentWalls(int x, int y, int scopeX, int scopeY) const;

protected:
    // The kinds' constructors run the common construction from their own bodies, where their overrides answer.
    Region() = default;
    void Construct(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions,
                   Region* Parent);

private:
    void FillSubRegion(int NoOfSubRegions, int MaxDimX, int MaxDimY, int MinDimX, int MinDimY, bool medium);

    int mapWidth_ = 0;
    int mapHeight_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

} // namespace Hollowmark
