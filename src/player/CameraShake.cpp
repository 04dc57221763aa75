/*
 * Shakes the camera by random offsets for a requested time. A request sets strength and duration;
 * Update removes the offset of the last frame and draws a new one, and LateUpdate adds it to the
 * camera. camTransform must stay the same from LateUpdate to the next Update, since the offset is
 * taken from whichever transform it names.
 */
#include "player/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Hollowmark {

CameraShake* CameraShake::instance = nullptr;
glm::vec3 CameraShake::CurrentShake{0.0f};

namespace {
const bool registered = engine::Statics::Register([] {
    CameraShake::instance = nullptr;
    CameraShake::CurrentShake = glm::vec3(0.0f);
});

} // namespace

void CameraShake::Awake() {
    instance = this;
    if (!camTransform) {
        camTransform = &transform();
    }
}

void CameraShake::OnDestroy() {
    // A newer instance may have taken over in Awake, and it must stay registered when an older one
    // goes.
    if (instance == this) {
        instance = nullptr;
    }
}

void CameraShake::ShakeEarthQuake(float duration) {
    // A running shake is neither replaced nor prolonged. Since shaking is set in Update, requests
    // made before then overwrite each other.
    if (!shaking) {
        shakeAmount = 0.7f;
        shakeDuration = duration;
    }
}

void CameraShake::ShakeCombat(float duration) {
    if (!shaking) {
        shakeAmount = 0.1f;
        shakeDuration = duration;
    }
}

void CameraShake::Update() {
    if (camTransform && applied_ != glm::vec3(0.0f)) {
        camTransform->localPosition(camTransform->localPosition() - applied_);
    }
    applied_ = glm::vec3(0.0f);
    if (shakeDuration > 0.0f) {
        shaking = true;
        CurrentShake = engine::Random::insideUnitSphere() * shakeAmount;
        shakeDuration -= engine::Time::deltaTime * decreaseFactor;
    } else {
        shaking = false;
        shakeDuration = 0.0f;
        CurrentShake = glm::vec3(0.0f);
    }
}

void CameraShake::LateUpdate() {
    if (camTransform && CurrentShake != glm::vec3(0.0f)) {
        camTransform->localPosition(camTransform->localPosition() + CurrentShake);
        applied_ = CurrentShake;
    }
}

} // namespace Hollowmark
