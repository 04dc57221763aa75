#include "engine/physics/CharacterMotor.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kJumpPressWindow = 0.2f; // a press this recent still starts a jump on landing
// The longest step the motor integrates: the physics step. Shorter frames are one step each; splitting them would
// drop moves under the controller's minimum move distance.
constexpr float kStepsPerSecond = 50.0f;

// `v` laid along ground of normal `n`, keeping its whole length; a request without a horizontal part gives none.
glm::vec3 AlongGround(const glm::vec3& v, const glm::vec3& n) {
    const glm::vec3 sideways = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), v);
    const glm::vec3 along = glm::cross(sideways, n);
    const float length = glm::length(along);
    return length > 1e-6f ? along / length * glm::length(v) : glm::vec3(0.0f);
}
} // namespace

void CharacterMotor::Awake() {
    controller_ = GetComponent<CharacterController>();
}

void CharacterMotor::NoClipEnabled(bool value) {
    if (!controller_) {
        controller_ = GetComponent<CharacterController>();
    }
    if (controller_) {
        controller_->detectCollisions(!value);
    }
    noClip_ = value;
}

float CharacterMotor::MaxSpeedInDirection(const glm::vec3& localDirection) const {
    const glm::vec2 d(localDirection.x, localDirection.z);
    const float length = glm::length(d);
    if (length < 1e-6f) {
        return 0.0f;
    }
    // The radius of the speed ellipse (sideways across, forward or backwards along) in that direction.
    const float across = movement.maxSidewaysSpeed;
    const float along = localDirection.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    auto term = [](float part, float radius) {
        if (part == 0.0f) {
            return 0.0f;
        }
        return radius > 0.0f ? part * part / (radius * radius) : std::numeric_limits<float>::infinity();
    };
    const float sum = term(d.x / length, across) + term(d.y / length, along);
    return std::isfinite(sum) && sum > 0.0f ? 1.0f / std::sqrt(sum) : 0.0f;
}

float CharacterMotor::JumpVerticalSpeed(float height) const {
    return std::sqrt(std::max(2.0f * height * movement.gravity, 0.0f));
}

glm::vec3 CharacterMotor::DesiredVelocity() const {
    const Transform& t = transform();
    const glm::vec3 local = t.InverseTransformDirection(inputMoveDirection);
    return t.TransformDirection(local * MaxSpeedInDirection(local));
}

void CharacterMotor::OnControllerColliderHit(ControllerColliderHit& hit) {
    if (hit.normal.y > 0.0f && hit.normal.y > frameGroundNormal_.y && hit.moveDirection.y < 0.0f) {
        frameGroundNormal_ = hit.normal;
    }
}

void CharacterMotor::Update() {
    // A long frame is moved in equal steps no longer than the physics step, so speed, acceleration, jumps and
    // collisions come out the same at any frame rate.
    const float dt = Time::deltaTime;
    const int steps = std::max(1, static_cast<int>(std::ceil(dt * kStepsPerSecond - 1e-4f)));
    for (int i = 0; i < steps; ++i) {
        Step(dt / static_cast<float>(steps));
    }
}

void CharacterMotor::Step(float dt) {
    if (!controller_) {
        controller_ = GetComponent<CharacterController>();
    }
    if (noClip_) {
        movement.velocity = glm::vec3(0.0f);
        return;
    }
    if (!controller_ || !controller_->isActiveAndEnabled() || dt <= 0.0f) {
        return;
    }
    time_ += dt;
    const float cosLimit = std::cos(glm::radians(std::clamp(controller_->slopeLimit, 0.0f, 90.0f)));
    const bool tooSteep = groundNormal_.y <= cosLimit;

    // The input's share of the velocity, limited by the acceleration.
    glm::vec3 v = movement.velocity;
    glm::vec3 desired;
    if (grounded_ && sliding.enabled && tooSteep) {
        glm::vec3 downhill(groundNormal_.x, 0.0f, groundNormal_.z);
        const float length = glm::length(downhill);
        desired = length > 1e-6f ? downhill / length * sliding.slidingSpeed : glm::vec3(0.0f);
    } else {
        desired = canControl ? DesiredVelocity() : glm::vec3(0.0f);
    }
    if (grounded_) {
        desired = AlongGround(desired, groundNormal_);
    } else {
        v.y = 0.0f;
    }
    glm::vec3 change = desired - v;
    const float maxChange = (grounded_ ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
    if (glm::dot(change, change) > maxChange * maxChange) {
        change = glm::normalize(change) * maxChange;
    }
    if (grounded_ || canControl) {
        v += change;
    }
    if (grounded_) {
        v.y = std::min(v.y, 0.0f);
    }

    // Gravity and jumping.
    if (!inputJump || !canControl) {
        jumping.holdingJumpButton = false;
        jumpPressTime_ = -100.0f;
        jumpPressUsed_ = false;
    } else if (jumpPressTime_ < 0.0f && !jumpPressUsed_) {
        jumpPressTime_ = time_;
    }
    if (grounded_) {
        v.y = std::min(0.0f, v.y) - movement.gravity * dt;
        if (jumping.enabled && canControl && time_ - jumpPressTime_ < kJumpPressWindow) {
            grounded_ = false;
            jumping.jumping = true;
            jumping.holdingJumpButton = true;
            jumpStartTime_ = time_;
            jumpPressTime_ = -100.0f;
            jumpPressUsed_ = true; // a held request jumps once
            v.y = JumpVerticalSpeed(jumping.baseHeight);
        }
    } else {
        v.y = movement.velocity.y - movement.gravity * dt;
        const float rise = JumpVerticalSpeed(jumping.baseHeight);
        if (jumping.jumping && jumping.holdingJumpButton && rise > 0.0f &&
            time_ < jumpStartTime_ + jumping.extraHeight / rise) {
            v.y += movement.gravity * dt; // holding the request cancels gravity for a while
        }
        v.y = std::max(v.y, -movement.maxFallSpeed);
    }

    // The move, pushed down onto the ground while standing on it so that steps and slopes are followed.
    Transform& t = transform();
    const glm::vec3 start = t.position();
    glm::vec3 offset = v * dt;
    const float pushDown =
        grounded_ ? std::max(controller_->stepOffset, glm::length(glm::vec2(offset.x, offset.z))) : 0.0f;
    offset.y -= pushDown;
    frameGroundNormal_ = glm::vec3(0.0f);
    const CollisionFlags flags = controller_->Move(offset);
    if (HasFlag(flags, CollisionFlags::Below) && frameGroundNormal_.y <= 0.0f) {
        frameGroundNormal_ = glm::vec3(0.0f, 1.0f, 0.0f);
    }

    // The velocity the body really moved with, its horizontal part no faster than asked.
    const glm::vec3 moved = (t.position() - start) / dt;
    const glm::vec3 oldHorizontal(v.x, 0.0f, v.z);
    const float oldSquared = glm::dot(oldHorizontal, oldHorizontal);
    glm::vec3 result(0.0f, moved.y, 0.0f);
    if (oldSquared > 0.0f) {
        const float along = glm::dot(glm::vec3(moved.x, 0.0f, moved.z), oldHorizontal) / oldSquared;
        result += oldHorizontal * std::clamp(along, 0.0f, 1.0f);
    }
    if (result.y < v.y - 0.001f) {
        if (result.y < 0.0f) {
            result.y = v.y; // the push down onto the ground is not a fall
        } else {
            jumping.holdingJumpButton = false; // a ceiling ends the rise
        }
    }
    movement.velocity = result;

    const bool groundBelow = frameGroundNormal_.y > 0.01f;
    if (grounded_ && !groundBelow) {
        // Walked off an edge: the push down was not needed.
        grounded_ = false;
        t.position(t.position() + glm::vec3(0.0f, pushDown, 0.0f));
    } else if (!grounded_ && groundBelow) {
        grounded_ = true;
        jumping.jumping = false;
    }
    if (groundBelow) {
        groundNormal_ = frameGroundNormal_;
    }
}

} // namespace engine
