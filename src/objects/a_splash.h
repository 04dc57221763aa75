#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A splash: its sound loops quietly where it lies.
class a_splash : public object_base {
public:
    void InitSound() override;
};

} // namespace Hollowmark
