#pragma once

#include "traps/trap_base.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
class Collider;
class Transform;
} // namespace engine

namespace Hollowmark {

// Throws whoever steps on its tile forward and upward, and the player when the chain fires it: an impact velocity
// moved into the body's controller each frame, fading fast.
class a_jump_trap : public trap_base {
public:
    static constexpr float mass = 3.0f;
    // An impact this long or shorter is over.
    static constexpr float EndSpeed = 0.2f;
    static constexpr float ChainWait = 2.0f;

    glm::vec3 impact{0.0f};
    float Timer = 0.0f;
    engine::Ref<engine::CharacterController> current;

    void Start() override;
    void Update() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    // A throw in progress keeps the trap until the throw ends.
    void PostActivate(object_base* src) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ExecuteJumpOnController(engine::Transform& t);
    void AddImpact(glm::vec3 dir, float force);
    void ApplyToController();
    bool Throwing() const { return static_cast<bool>(current); }

private:
    bool removeAfterThrow_ = false;
};

} // namespace Hollowmark
