#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (ends included) and `radius` around `center`, along local axis `direction`
// (0 x, 1 y, 2 z). A height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    void direction(int value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
