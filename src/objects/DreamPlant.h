#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A plant that feeds the player and marks the dream quest.
class DreamPlant : public object_base {
public:
    bool use() override;
    bool Eat() override;
};

} // namespace Hollowmark
