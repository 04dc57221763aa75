#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Oil: picked up onto the cursor with "Use oil on?", to be used on a lantern, a door or the like.
class Oil : public object_base {
public:
    bool use() override;
    bool FailMessage() override;
};

} // namespace Hollowmark
