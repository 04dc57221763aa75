#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A small darkstone gem (GK2), set into the large gem.
class DarkstoneGem : public object_base {
public:
    bool LookAt() override;
};

} // namespace Hollowmark
