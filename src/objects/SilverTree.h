#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The planted silver tree: taken or used it becomes the seed in hand again and the resurrection point is cleared.
class SilverTree : public object_base {
public:
    bool PickupEvent() override;
    bool use() override;

    bool PickUpSeed();
};

} // namespace Hollowmark
