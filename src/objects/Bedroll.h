#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// The player sleeps on it.
class Bedroll : public object_base {
public:
    bool use() override;
    std::string UseVerb() override;
};

} // namespace Hollowmark
