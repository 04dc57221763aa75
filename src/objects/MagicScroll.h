#pragma once

#include "objects/enchantment_base.h"

namespace Hollowmark {

// Behaviour of magic scrolls: read once, they cast their spell and are used up.
class MagicScroll : public enchantment_base {
public:
    using enchantment_base::ApplyAttack;
    bool ApplyAttack(int16_t damage) override;
    bool use() override;
    std::string UseVerb() override;
};

} // namespace Hollowmark
