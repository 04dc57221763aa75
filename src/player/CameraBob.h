#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Hollowmark {

// Raises, lowers and rolls the player's camera with the gait the terrain step sets each frame, on a one-second
// cycle, after each frame's updates.
class CameraBob : public engine::Component {
public:
    enum class Mode : int32_t { NONE = 0, WALK_FORWARD = 1, STRAFE = 2, SWIM = 3, FLY = 4 };

    Mode mode = Mode::NONE;
    float defaultY = 0.91f; // the camera's resting height above the body's origin
    float moveSpeed = 0.0f; // the player's horizontal speed
    float timer = 0.0f;     // position in the cycle, seconds
    float BOB_DURATION = 1.0f;

    void SetBobMode(Mode value) { mode = value; }
    void SetSpeed(float speed) { moveSpeed = speed; }

    // The offset of the camera's height and its roll (degrees) at cycle position t for the current mode.
    struct Offset {
        float height = 0.0f;
        float roll = 0.0f;
    };
    Offset Bob(float t) const;

    void LateUpdate() override;
};

} // namespace Hollowmark
