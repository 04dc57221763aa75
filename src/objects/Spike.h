#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A spike: picked up onto the cursor, to be driven into a door.
class Spike : public object_base {
public:
    bool use() override;
};

} // namespace Hollowmark
