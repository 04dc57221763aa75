#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// Water that refreshes; an enchanted fountain casts its spell on the drinker.
class Fountain : public object_base {
public:
    bool use() override;
    std::string UseVerb() override;
};

} // namespace Hollowmark
