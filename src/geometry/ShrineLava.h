#pragma once

#include "core/GKEBase.h"

#include "engine/core/Routine.h"

#include <array>

namespace engine {
class Collider;
}

namespace Hollowmark {

// The lava pool of GK1's final shrine. Once Virudar is buried it takes every talisman thrown in; when the last is
// gone a moongate opens over the pool, the player and the slasher are drawn into it and play moves to level 8.
class ShrineLava : public GKEBase {
public:
    static constexpr std::array<int, 9> Talismans{10, 54, 55, 147, 151, 174, 191, 287, 310};
    static constexpr int MoongateItem = 346;
    static constexpr int SlasherIndex = 129;

    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine SuckItWanderer();

private:
    bool pulling_ = false;
};

} // namespace Hollowmark
