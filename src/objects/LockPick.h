#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A lock pick: used from the inventory it becomes the object in hand, to be used on a door.
class LockPick : public object_base {
public:
    bool use() override;
};

} // namespace Hollowmark
