#pragma once

#include "traps/trap_base.h"

#include <glm/vec3.hpp>

namespace Hollowmark {

// A box on the floor that fires itself when the player steps into it; its effect is empty, and it always stays.
class a_proximity_trap : public trap_base {
public:
    glm::vec3 boxDimensions{1.2f, 1.2f, 1.2f};
    glm::vec3 boxCenter{0.0f};

    void Start() override;
    bool WillFireRepeatedly() override { return true; }
    void ExecuteTrap(object_base*, int, int, int) override {}
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Hollowmark
