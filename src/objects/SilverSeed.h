#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// The silver seed: planted from the inventory it grows a silver tree on the player's tile, the place where the
// player comes back to life.
class SilverSeed : public object_base {
public:
    bool use() override;
    std::string UseVerb() override;
    bool CanBePickedUp() override;
};

} // namespace Hollowmark
