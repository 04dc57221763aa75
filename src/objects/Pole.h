#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A pole: picked up onto the cursor, to be used on what it can reach.
class Pole : public object_base {
public:
    bool use() override;
    bool FailMessage() override;
};

} // namespace Hollowmark
