/*
 * Turns the current gait and a cycle timer into a camera height and roll. LateUpdate calls Bob
 * with the timer, writes the result to the local transform and then advances the timer, which
 * returns to zero at BOB_DURATION. The height is set from defaultY each time, so offsets do not
 * pile up.
 */
#include "player/CameraBob.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Hollowmark {

CameraBob::Offset CameraBob::Bob(float t) const {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const float s = std::sin(kTwoPi * t) * 0.1f;
    Offset o;
    switch (mode) {
    case Mode::WALK_FORWARD:
        o.height = (std::fabs(s) - 0.04f) * (moveSpeed * 0.5f);
        if (o.height < 0.0f) {
            o.height *= 3.0f; // the view dips three times as far as it rises
        }
        break;
    case Mode::STRAFE:
        // Strafing only dips: s = 0.1 gives -0.32, while s below -0.06 gives 0.
        o.height = 2.0f * std::min(-(s + 0.06f), 0.0f);
        break;
    case Mode::SWIM:
        // Subtracting defaultY cancels the one LateUpdate adds, so the swimming height runs from
        // -0.55 to -0.45 whatever the resting height.
        o.height = s * 0.5f - (defaultY + 0.5f);
        o.roll = std::sin(kTwoPi * (t + 0.25f)) * (1.0f + moveSpeed) + engine::Random::Range(-2.0f, 2.0f);
        break;
    case Mode::FLY:
        o.height = s;
        break;
    case Mode::NONE:
        break;
    }
    return o;
}

// Stopped, the view keeps the height and roll of its last bobbed frame.
void CameraBob::LateUpdate() {
    if (mode == Mode::NONE) {
        timer = 0.0f;
        return;
    }
    const Offset o = Bob(timer);
    engine::Transform& t = transform();
    const glm::vec3 p = t.localPosition();
    t.localPosition({p.x, defaultY + o.height, p.z});
    const glm::vec3 angles = t.localEulerAngles();
    t.localEulerAngles({angles.x, angles.y, o.roll});
    timer += engine::Time::deltaTime;
    if (timer >= BOB_DURATION) {
        timer = 0.0f;
    }
}

} // namespace Hollowmark
