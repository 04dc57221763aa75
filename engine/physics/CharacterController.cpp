/*
 * Moves an upright capsule by sweeping it through the physics world. Move pushes the capsule out
 * of overlaps, then makes an attempt of up, sideways and down sweeps, and makes it again without
 * the step if the step landed badly. Only the chosen attempt reaches the transform,
 * collisionFlags_ and velocity_, after which the hit receivers are called. SimpleMove reads the
 * Below flag left by the previous move to decide whether its fall speed starts afresh.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kGap = 0.001f; // how far a move stops short of what it meets

// Outcome of one attempt, kept apart from the controller so that a rejected one leaves no trace.
struct Pass {
    glm::vec3 centre;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;
    bool badStep = false; // the step landed too high or on ground too steep to stand on
};
} // namespace

SceneObject* ControllerColliderHit::sceneObject() const {
    return collider ? &collider->sceneObject() : nullptr;
}
Transform* ControllerColliderHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

void CharacterController::center(const glm::vec3& value) {
    if (value != center_) {
        center_ = value;
        ShapeChanged();
    }
}

void CharacterController::radius(float value) {
    if (value != radius_) {
        radius_ = value;
        ShapeChanged();
    }
}

void CharacterController::height(float value) {
    if (value != height_) {
        height_ = value;
        ShapeChanged();
    }
}

void CharacterController::detectCollisions(bool value) {
    if (value == detectCollisions_) {
        return;
    }
    detectCollisions_ = value;
    // Awake for a step, so that what it now meets or leaves notices even while it stands still.
    if (PhysicsWorld* world = PhysicsWorld::current(); world && isActiveAndEnabled()) {
        world->ControllerMoved(*this);
    }
}

// The sizes are given unscaled, while Move applies the object's scale itself.
ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    PhysicsWorld* world = PhysicsWorld::current();
    // This exit leaves the stored flags alone, so isGrounded() keeps its earlier answer.
    if (!isActiveAndEnabled() || !world) {
        LogWarning("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        LogErrorf("CharacterController.Move on {}: the motion is not a finite vector", sceneObject().name());
        return collisionFlags_;
    }
    Transform& t = transform();
    const glm::vec3 start = t.position();
    // Too short a motion also clears the flags, so isGrounded() turns false even if the capsule
    // rests on a floor.
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = glm::vec3(0.0f);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    world->PrepareQuery();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    // The wider horizontal scale sets the radius, and the height never falls below the diameter.
    // Radius 0.5 and height 2 under scale (2, 1, 1) give r = 1 and h = 2, a sphere.
    const float r = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
    const float h = std::max(height_ * scale.y, 2.0f * r);
    // Subtracted again when the transform is written, so position and capsule centre must stay
    // this far apart throughout.
    const glm::vec3 offset = t.rotation() * (center_ * t.lossyScale());
    glm::vec3 centre = start + offset;

    Pass result;
    if (!detectCollisions_) {
        result.centre = centre + motion;
    } else {
        // One push can lead into another collider, hence several rounds. The pushes count in the
        // final displacement and so in velocity_.
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 push = world->ControllerPenetration(*this, centre, r, h);
            if (glm::length(push) < 1e-5f) {
                break;
            }
            centre += push;
        }
        const float skin = std::max(skinWidth, 1e-4f);
        // Growing radius and half height by the same skin leaves the straight part of the capsule
        // as long as before.
        const float sweepRadius = r + skin;
        const float sweepHeight = h + 2.0f * skin;
        // The small slack lets a slope of exactly slopeLimit degrees pass despite rounding.
        const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
        const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
        const glm::vec3 moveDirection = glm::normalize(motion);
        // Highest contact that still counts as a step, fixed before any attempt lifts the capsule.
        // With the default sizes at unit scale and centre.y = 1, the swept bottom is at -0.08 and
        // reach is 0.221.
        const float reach = centre.y - sweepHeight * 0.5f + std::max(stepOffset, 0.0f) + 1e-3f;

        auto attempt = [&](float step) {
            Pass pass;
            pass.centre = centre;
            glm::vec3& c = pass.centre;
            // Moves c by delta up to the first obstacle; returns the part of delta not travelled.
            auto sweep = [&](const glm::vec3& delta, PhysicsWorld::SweepResult& res) {
                const float length = glm::length(delta);
                res = PhysicsWorld::SweepResult{};
                if (length < 1e-7f) {
                    return glm::vec3(0.0f);
                }
                res = world->SweepController(*this, c, c + delta, sweepRadius, sweepHeight);
                if (!res.hit) {
                    c += delta;
                    return glm::vec3(0.0f);
                }
                // Converts the gap into a fraction of this sweep. A length of 0.1 hit at 0.5 gives
                // 0.49, so 0.049 is travelled and 0.051 returned. The clamp stops a start closer
                // than the gap from moving backwards.
                const float safe = std::max(0.0f, res.fraction - kGap / length);
                c += delta * safe;
                pass.hits.push_back(
                    ControllerColliderHit{this, res.collider, res.point, res.normal, moveDirection, length * safe});
                return delta * (1.0f - safe);
            };
            PhysicsWorld::SweepResult res;

            const float rise = step + std::max(motion.y, 0.0f);
            float risen = 0.0f;
            if (rise > 0.0f) {
                const float y0 = c.y;
                sweep(glm::vec3(0.0f, rise, 0.0f), res);
                // Measured, not assumed, because a ceiling may cut the lift short.
                risen = std::max(c.y - y0, 0.0f);
                // A ceiling met only by the step's own lift does not set Above.
                if (res.hit && motion.y > 0.0f) {
                    pass.flags |= CollisionFlags::Above;
                }
            }

            glm::vec3 remaining = horizontal;
            for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
                glm::vec3 left = sweep(remaining, res);
                if (!res.hit) {
                    break;
                }
                glm::vec3 n = res.normal;
                // A slope is climbed where it is gentle enough and starts no higher than a step; the rounded
                // bottom must not ride up the edge of a taller ledge.
                const bool walkable = n.y >= cosLimit && res.point.y <= reach;
                // Distance from the centre to the centre of either rounded end; contacts beyond it
                // are on the caps, those between are on the side.
                const float ends = sweepHeight * 0.5f - sweepRadius;
                if (res.point.y < c.y - ends && walkable) {
                    pass.flags |= CollisionFlags::Below;
                } else if (res.point.y > c.y + ends) {
                    pass.flags |= CollisionFlags::Above;
                } else {
                    pass.flags |= CollisionFlags::Sides;
                }
                if (!walkable) {
                    // Too steep to climb: a wall, slid along horizontally.
                    n.y = 0.0f;
                    // The surface faces straight up or down, which leaves no horizontal direction
                    // to slide along.
                    if (glm::length(n) < 1e-6f) {
                        break;
                    }
                    n = glm::normalize(n);
                }
                // Removes the part going into the surface: (1, 0, 0) against normal (-0.6, 0, 0.8)
                // leaves (0.64, 0, 0.48). A walkable normal keeps its y, so the rest points
                // uphill.
                left -= n * glm::dot(left, n);
                // Stops in corners, where the slide would turn against the requested direction.
                if (glm::dot(left, horizontal) <= 0.0f) {
                    break;
                }
                remaining = left;
            }

            // Only the lift beyond the requested rise is taken back. A full 0.3 step with motion.y
            // = -0.1 gives climbed 0, stepped 0.3 and drop 0.4.
            const float climbed = std::min(risen, std::max(motion.y, 0.0f));
            const float stepped = risen - climbed;
            const float drop = stepped + std::max(-motion.y, 0.0f);
            if (drop > 0.0f) {
                sweep(glm::vec3(0.0f, -drop, 0.0f), res);
                if (res.hit) {
                    pass.flags |= CollisionFlags::Below;
                    // A step lands on ground no higher than the step offset, and flat enough to stand on.
                    if (stepped > 0.0f && c.y > centre.y + 1e-4f &&
                        (res.surfaceNormal.y < cosLimit || res.point.y > reach)) {
                        // Reached only when the capsule ends higher than it began, so stepping
                        // along level or falling ground is not rejected.
                        pass.badStep = true;
                    }
                }
            }
            return pass;
        };

        const bool stepping = stepOffset > 0.0f && motion.y <= 0.0f && glm::length(horizontal) > 1e-6f;
        result = attempt(stepping ? stepOffset : 0.0f);
        // The second attempt starts from the same centre with no lift, so the ledge now acts as a
        // wall and badStep cannot be set again.
        if (result.badStep) {
            result = attempt(0.0f);
        }
    }

    t.position(result.centre - offset);
    collisionFlags_ = result.flags;
    velocity_ = Time::deltaTime > 0.0f ? (t.position() - start) / Time::deltaTime : glm::vec3(0.0f);
    world->ControllerMoved(*this);

    if (!result.hits.empty()) {
        // Receivers are collected first because a callback may change the component list. Both
        // lists hold Refs, tested before each call, since a callback may also destroy a component
        // or collider.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : sceneObject().components()) {
            if (dynamic_cast<ControllerColliderHitReceiver*>(c.get())) {
                receivers.emplace_back(c.get());
            }
        }
        std::vector<Ref<Collider>> touched;
        for (const auto& hit : result.hits) {
            touched.emplace_back(hit.collider);
        }
        for (size_t i = 0; i < result.hits.size() && !receivers.empty(); ++i) {
            for (auto& ref : receivers) {
                Component* c = ref.get();
                if (!c || c->destroyed() || !touched[i]) {
                    continue;
                }
                // Each receiver gets its own copy, so its edits do not reach the next one.
                ControllerColliderHit hit = result.hits[i];
                dynamic_cast<ControllerColliderHitReceiver*>(c)->OnControllerColliderHit(hit);
            }
        }
    }
    return collisionFlags_;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    const float dt = Time::deltaTime;
    if (isGrounded()) {
        simpleMoveFall_ = 0.0f;
    }
    PhysicsWorld* world = PhysicsWorld::current();
    // The fall is added even just after the reset, so a grounded call still presses down: at 0.02
    // s and -9.81 the speed is -0.1962 and the move -0.003924. speed.y is ignored.
    simpleMoveFall_ += (world ? world->gravity().y : -9.81f) * dt;
    Move(glm::vec3(speed.x * dt, simpleMoveFall_ * dt, speed.z * dt));
    return isGrounded();
}

} // namespace engine
