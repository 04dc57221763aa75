#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace engine {

// A first-person walker on the object's CharacterController: each frame it turns the wanted velocity
// (`inputMoveDirection`, world space) and the jump request into a move under gravity, with ground contact,
// jumping and sliding down ground too steep to stand on. Speeds are limited per direction relative to the
// object's facing: forward, sideways and backwards, blended as an ellipse.
//
// The vertical part of `inputMoveDirection` counts in the wanted speed on the ground (the request is laid
// along the ground with its whole length) and is dropped in the air, where gravity alone rules the vertical.
// Disabled, or with no-clip on, it does nothing: no move, no gravity.
class CharacterMotor : public Component, public ControllerColliderHitReceiver {
public:
    struct Movement {
        float maxForwardSpeed = 3.0f;
        float maxSidewaysSpeed = 2.0f;
        float maxBackwardsSpeed = 2.0f;
        float maxGroundAcceleration = 30.0f;
        float maxAirAcceleration = 20.0f;
        float gravity = 10.0f;
        float maxFallSpeed = 20.0f;
        glm::vec3 velocity{0.0f}; // the velocity the motor moved with in its last frame
    };
    struct Jumping {
        bool enabled = true;
        float baseHeight = 1.0f;  // reached by a tap of the jump request
        float extraHeight = 4.1f; // added while the request is held
        bool jumping = false;     // in the air after a jump
        bool holdingJumpButton = false;
    };
    struct Sliding {
        bool enabled = true;
        float slidingSpeed = 15.0f; // down ground steeper than the controller's slope limit
    };

    Movement movement;
    Jumping jumping;
    Sliding sliding;
    bool canControl = true; // false: the input requests are ignored, gravity still acts
    glm::vec3 inputMoveDirection{0.0f};
    bool inputJump = false;

    bool grounded() const { return grounded_; }
    const glm::vec3& groundNormal() const { return groundNormal_; }
    glm::vec3 velocity() const { return movement.velocity; }
    // On: the capsule's collision detection is off, so moves pass through everything.
    bool NoClipEnabled() const { return noClip_; }
    void NoClipEnabled(bool value);

    // The largest speed allowed in a direction given in the object's own frame.
    float MaxSpeedInDirection(const glm::vec3& localDirection) const;
    // The vertical speed that lifts a body to `height` against the motor's gravity.
    float JumpVerticalSpeed(float height) const;

    CharacterController* controller() const { return controller_.get(); }

    void Awake() override;
    void Update() override;
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

    // One step of `dt` seconds; Update calls it with the frame time cut into steps of at most 0.02 s.
    void Step(float dt);

private:
    glm::vec3 DesiredVelocity() const;

    Ref<CharacterController> controller_;
    bool grounded_ = false;
    bool noClip_ = false;
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 frameGroundNormal_{0.0f};
    float jumpStartTime_ = 0.0f;
    float jumpPressTime_ = -100.0f;
    bool jumpPressUsed_ = false;
    float time_ = 0.0f;
};

} // namespace engine
