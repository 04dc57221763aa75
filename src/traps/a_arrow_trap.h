#pragma once

#include "traps/trap_base.h"

#include <optional>

namespace Hollowmark {

// Launches an object (a missile) from its place along its facing, armed with missile damage; it always stays.
class a_arrow_trap : public trap_base {
public:
    std::optional<int> NewITemId; // when set, the launched object's item id

    bool WillFireRepeatedly() override { return true; }
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
