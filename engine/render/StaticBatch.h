#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/StaticCells.h"

#include <glm/vec3.hpp>

#include <cstddef>

namespace engine {

class MeshRenderer;
struct StaticCell;

// Where a static mesh renderer is drawn from: the cell of the world it joined and its place in that cell's list.
// A copy (a cloned renderer) has joined no cell.
struct StaticCellPlace {
    StaticCell* cell = nullptr;
    size_t index = 0;

    StaticCellPlace() = default;
    StaticCellPlace(StaticCell* c, size_t i) : cell(c), index(i) {}
    StaticCellPlace(const StaticCellPlace&) {}
    StaticCellPlace& operator=(const StaticCellPlace&) {
        *this = StaticCellPlace();
        return *this;
    }
    StaticCellPlace(StaticCellPlace&& other) noexcept : cell(other.cell), index(other.index) { other.cell = nullptr; }
    StaticCellPlace& operator=(StaticCellPlace&& other) noexcept {
        cell = other.cell;
        index = other.index;
        other.cell = nullptr;
        return *this;
    }
};

// Static mesh renderers merged by cell of the world: every renderer that joins a cell is drawn through one mesh
// per layer of that cell, with one sub-mesh per material, so a frame's cost grows with the cells, not with the
// renderers. A cell is merged again on the first frame after one of its renderers joins or leaves.
class StaticBatches {
public:
    // The side of a cell in world units: 8 tiles of 1.2.
    static constexpr float kCellSize = kStaticCellSize;

    // Joining and leaving are O(1); `position` picks the cell.
    static StaticCellPlace Join(MeshRenderer& renderer, glm::vec3 position);
    static void Leave(MeshRenderer& renderer, StaticCellPlace& place);
    // Adds a draw item per merged mesh, merging the cells that changed first.
    static void Collect(RenderFrame& frame);
};

} // namespace engine
