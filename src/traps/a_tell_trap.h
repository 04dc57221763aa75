#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap kind without an effect of its own: it only logs when fired.
class a_tell_trap : public trap_base {
public:
    void Start() override;
};

} // namespace Hollowmark
