#pragma once

#include "traps/a_move_trigger.h"

namespace Hollowmark {

// A move trigger on a column as tall as the level, armed from its start even with the player inside it.
class an_enter_trigger : public a_move_trigger {
public:
    void Start() override;
};

} // namespace Hollowmark
