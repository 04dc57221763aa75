#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the anvil: held in hand, it is used on equipment to repair it.
class Anvil : public object_base {
public:
    bool use() override;
    bool FailMessage() override;
    std::string UseVerb() override;
};

} // namespace Hollowmark
