#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The pocket watch tells the game time, hours and minutes.
class PocketWatch : public object_base {
public:
    bool use() override;
};

} // namespace Hollowmark
