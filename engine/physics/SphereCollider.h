#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    float radius() const { return radius_; }
    void radius(float value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace engine
