#pragma once

#include "hud/WindowDetect.h"

#include <glm/glm.hpp>

namespace Hollowmark {

// The 3D-view window of the GK games: its layout (classic frame or full screen) and its click cool-down. It does
// not act on pointer verbs yet.
class WindowDetectGK : public WindowDetect {
public:
    static WindowDetectGK* _instance;

    glm::vec3 windowedPosition{0.0f};
    glm::vec3 windowedSize{0.0f};

    // The view fills the screen: frames hidden, the windowed rectangle remembered, panels re-applied.
    void SetFullScreen();
    void UnSetFullScreen();
    void GKWindowWait(float waitTime);
    // Mouse look on: the player's two look components, its flag, the system pointer locked. Off: the reverse.
    // They do not handle touch input's look area or the mouse-look cursor yet.
    static void SwitchToMouseLook();
    static void SwitchFromMouseLook();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
