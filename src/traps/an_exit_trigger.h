#pragma once

#include "traps/a_move_trigger.h"

namespace Hollowmark {

// A trigger on a column as tall as the level that the player sets off by leaving it. One inside which the player
// started never fires.
class an_exit_trigger : public a_move_trigger {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace Hollowmark
