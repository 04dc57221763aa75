#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Cures the player's poison at the cost of a little vitality.
class Leech : public object_base {
public:
    bool use() override;
};

} // namespace Hollowmark
