/*
 * Moves the player's height towards TargetPos with a routine that a trigger entry or Activate
 * starts. StartMove recomputes the target, works out a duration and replaces the running routine,
 * whose handle is move_. MovePlayer keeps writing the end height after arrival, so the player is
 * held there while inside. If a move starts exactly at its end height, the routine ends instead
 * and sets PlayerStillInside, which Update turns into another StartMove.
 */
#include "geometry/Repulsor.h"

#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Hollowmark {

namespace {
constexpr float kTile = 1.2f;
constexpr float kLoweringSlower = 4.0f;
} // namespace

bool Repulsor::IsPlayer(const engine::Collider& collider) {
    return GKCharacter::Instance && collider.sceneObject().name() == GKCharacter::Instance->sceneObject().name();
}

void Repulsor::Start() {
    TargetPos = transform().position();
    CalcTargetZ();
    if (engine::SceneObject* brann = scene().Find("Brann")) {
        play = brann->GetComponent<engine::Collider>();
    }
}

void Repulsor::CalcTargetZ() {
    TargetPos = transform().position();
    if (RepulsorOn) {
        TargetPos.y += TargetHeight * kTile;
    }
}

void Repulsor::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        play = &other;
        PlayerInside = true;
        StartMove();
    }
}

void Repulsor::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) {
        play = &other;
        PlayerInside = false;
        PlayerStillInside = false;
    }
}

void Repulsor::Update() {
    if (PlayerStillInside) {
        PlayerStillInside = false;
        StartMove();
    }
}

void Repulsor::Activate() {
    RepulsorOn = !RepulsorOn;
    if (PlayerInside) {
        engine::Log("Cancelling");
        StopRoutine(move_);
        move_ = {};
        StartMove();
    }
}

void Repulsor::StartMove() {
    CalcTargetZ();
    if (!play) {
        return; // no player collider to carry
    }
    const glm::vec3 at = play->transform().position();
    // TravelSpeed is a duration per unit, so a larger value is slower: at 1.0, a lift of 5 tiles
    // is 6 units and takes 6 seconds up, 24 seconds down.
    float traveltime = TravelSpeed * std::abs(at.y - TargetPos.y);
    if (!RepulsorOn) {
        traveltime *= kLoweringSlower;
    }
    // index, StartPos and EndPos are members shared by every MovePlayer run, so the old routine
    // has to stop before a new one sets them.
    StopRoutine(move_);
    move_ = StartRoutine(MovePlayer(&play->sceneObject(), TargetPos - at, traveltime));
}

engine::Routine Repulsor::MovePlayer(engine::Ref<engine::SceneObject> player, glm::vec3 distance, float traveltime) {
    if (!player) {
        co_return;
    }
    const float rate = traveltime > 0.0f ? 1.0f / traveltime : std::numeric_limits<float>::max();
    index = 0.0f;
    StartPos = player->transform().position();
    EndPos = StartPos + distance;
    while (player) {
        if (StartPos.y == EndPos.y) {
            if (PlayerInside) {
                PlayerStillInside = true;
            }
            co_return;
        }
        if (!PlayerInside) {
            co_await engine::NextFrame{};
            continue;
        }
        glm::vec3 p = player->transform().position();
        p.y = StartPos.y + (EndPos.y - StartPos.y) * std::clamp(index, 0.0f, 1.0f);
        player->transform().position(p);
        // Runs past 1 up to 2 while the clamp above keeps the height at EndPos.y; x and z are
        // written back as they were read.
        index = std::min(index + rate * engine::Time::deltaTime, 2.0f);
        co_await engine::WaitForSeconds{0.01f};
    }
}

} // namespace Hollowmark
