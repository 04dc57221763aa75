#pragma once

#include "objects/object_base.h"

#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
}

namespace Hollowmark {

// A solid wall of force; in GK2 it lets everything through while the player wears item 51 in the gloves slot.
class forcefield : public object_base {
public:
    engine::Ref<engine::BoxCollider> bx;

    void Start() override;
    void Update() override;
};

} // namespace Hollowmark
