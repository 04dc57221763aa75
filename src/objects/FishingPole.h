#pragma once

#include "objects/object_base.h"

#include <functional>

namespace Hollowmark {

// Fishes in water next to the player; the chance of a catch grows with the Track skill.
class FishingPole : public object_base {
public:
    static constexpr int kFish = 182;
    // The roll of a cast: 0 to 4 with equal chances.
    static std::function<int()> Roll;

    bool use() override;

    void GoFish();
    ObjectInteraction* CreateFish();
    // The first tile of the 3 by 3 around (x, y), scanning x - 1 to x + 1 and within each y - 1 to y + 1, that is
    // water no higher than the player's tile; false when none is.
    static bool FindWater(const class TileMap& map, int x, int y, int& waterX, int& waterY);
};

} // namespace Hollowmark
