/*
 * Throws a body by building up an impact velocity and spending it over the following frames.
 * Contact and chain firing both end in ExecuteJumpOnController, which picks the body and adds the
 * impact; Update then moves that body until the impact has faded. The held controller doubles as
 * the sign that a throw is running, so it blocks further throws and delays the trap's removal.
 */
#include "traps/a_jump_trap.h"

#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Hollowmark {

namespace {

glm::vec3 Normalised(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

} // namespace

void a_jump_trap::Start() {
    if (const int layer = engine::Layers::NameToLayer("NPCTraps"); layer >= 0) {
        sceneObject().layer(layer);
    }
    object_base::Start();
    if (auto* box = sceneObject().GetComponent<engine::BoxCollider>()) {
        box->isTrigger(true);
        // The volume spans 0 to 1.2 in x and z and -0.12 to 0.28 in y, in local units.
        box->center({0.6f, 0.08f, 0.6f});
        box->size({1.2f, 0.4f, 1.2f});
    }
}

void a_jump_trap::Update() {
    trap_base::Update();
    // This comes first because it may end the throw, which lets the removal check below act in the
    // same frame.
    ApplyToController();
    if (Timer > 0.0f) {
        Timer = std::max(0.0f, Timer - engine::Time::deltaTime);
    }
    if (removeAfterThrow_ && !Throwing()) {
        removeAfterThrow_ = false;
        DestroyTrap(nullptr);
    }
}

void a_jump_trap::ExecuteTrap(object_base*, int, int, int) {
    // Only chain firing waits for Timer; contact is held back by a running throw alone.
    if (Timer <= 0.0f && !Throwing()) {
        if (GKCharacter* player = GKCharacter::Instance) {
            ExecuteJumpOnController(player->transform());
        }
    }
}

void a_jump_trap::PostActivate(object_base* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    if (Throwing() && !WillFireRepeatedly()) {
        // Going now would end the throw it has just begun.
        removeAfterThrow_ = true;
        return;
    }
    trap_base::PostActivate(src);
}

void a_jump_trap::OnTriggerEnter(engine::Collider& other) {
    if (!Throwing()) {
        ExecuteJumpOnController(other.transform());
    }
}

void a_jump_trap::ExecuteJumpOnController(engine::Transform& t) {
    current = t.sceneObject().GetComponent<engine::CharacterController>();
    Timer = ChainWait;
    const glm::vec3 direction = t.forward() * 2.0f + glm::vec3(0.0f, 1.0f, 0.0f) * 5.0f;
    // For quality 30 and a level forward the force is 60, and divided by mass 3 it gives a speed
    // of 20: about 18.6 up and 7.4 forward.
    AddImpact(direction, static_cast<float>(quality()) * 2.0f);
}

void a_jump_trap::AddImpact(glm::vec3 dir, float force) {
    glm::vec3 d = Normalised(dir);
    d.y = std::abs(d.y);
    d = Normalised(d);
    impact += d * force / mass;
}

void a_jump_trap::ApplyToController() {
    const float dt = engine::Time::deltaTime;
    if (glm::length(impact) > EndSpeed && current) {
        current->Move(impact * dt);
    } else {
        current = nullptr;
    }
    // At 0.02 s a frame the factor is 0.9, so a speed of 20 falls below EndSpeed after 44 frames.
    // The clamp stops a frame longer than 0.2 s from reversing the impact.
    impact = impact * (1.0f - std::clamp(5.0f * dt, 0.0f, 1.0f));
}

} // namespace Hollowmark
