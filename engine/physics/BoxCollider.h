#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in its object's local space.
class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    const glm::vec3& size() const { return size_; }
    void size(const glm::vec3& value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace engine
