// The move triggers on a column: enter and exit triggers.

#include "traps/an_enter_trigger.h"
#include "traps/an_exit_trigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {
// One column size shared by both triggers below.
constexpr glm::vec3 kColumn{1.2f, 16.0f, 1.2f};
}

void an_enter_trigger::Start() {
    // Set ahead of the base Start, so that it runs with the column size already in place.
    boxDimensions = kColumn;
    a_move_trigger::Start();
    playerStartedInTrigger = false;
}

void an_exit_trigger::Start() {
    boxDimensions = kColumn;
    a_move_trigger::Start();
}

// Entering does nothing here; this trigger fires from OnTriggerExit.
void an_exit_trigger::OnTriggerEnter(engine::Collider&) {}

void an_exit_trigger::OnTriggerExit(engine::Collider& other) {
    // Ignored while playerStartedInTrigger is set.
    if (playerStartedInTrigger || !IsPlayerContact(other)) {
        return;
    }
    Activate(&other.sceneObject());
}

} // namespace Hollowmark
