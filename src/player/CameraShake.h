#pragma once

#include "core/GKEBase.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Hollowmark {

// The one shake generator of the view: damage, earthquakes and a few objects ask it to shake for a time. Each
// frame's offset moves `camTransform` after the frame's updates (after the camera bob) and is taken back before
// the next frame's updates, so rays and the bob always see the unshaken view.
class CameraShake : public GKEBase {
public:
    static CameraShake* instance;
    static glm::vec3 CurrentShake;

    engine::Transform* camTransform = nullptr; // its own transform unless the scene gives one
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    bool shaking = false;

    void ShakeEarthQuake(float duration);
    void ShakeCombat(float duration);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    glm::vec3 applied_{0.0f}; // the offset camTransform carries now
};

} // namespace Hollowmark
