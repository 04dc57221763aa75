#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The exploding book: used, it hurts the player, marks quest variable 8 and is gone.
class ReadableTrap : public object_base {
public:
    bool use() override;
};

} // namespace Hollowmark
