#pragma once

#include "core/GKEBase.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Hollowmark {

// The one shake generator of the view: damage, earthquakes and a few objects ask it to shake for a time.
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
    void OnDestroy() override;
};

} // namespace Hollowmark
