#pragma once

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// The side of a cell of static level geometry in world units: 8 tiles of 1.2.
inline constexpr float kStaticCellSize = 9.6f;

// The cells of one kind of static geometry, found by position and kept in the order they were first used, so that
// frames are the same run to run.
template <typename Cell>
struct StaticCellRegistry {
    std::unordered_map<uint64_t, std::unique_ptr<Cell>> byKey;
    std::vector<Cell*> inOrder;

    static uint64_t Key(glm::vec3 position) {
        const auto coordinate = [](float v) {
            const float c = std::floor(v / kStaticCellSize);
            return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(c, -1.0e9f, 1.0e9f)));
        };
        return (static_cast<uint64_t>(coordinate(position.x)) << 32) | coordinate(position.z);
    }

    // The cell at `position`; `made` is called on a cell just made.
    template <typename Made>
    Cell& At(glm::vec3 position, Made&& made) {
        auto& slot = byKey[Key(position)];
        if (!slot) {
            slot = std::make_unique<Cell>();
            made(*slot);
            inOrder.push_back(slot.get());
        }
        return *slot;
    }

    // Drops the cells nobody draws from any more.
    void PruneEmpty() {
        std::erase_if(inOrder, [](const Cell* cell) { return cell->members.empty(); });
        std::erase_if(byKey, [](const auto& entry) { return entry.second->members.empty(); });
    }
};

} // namespace engine
