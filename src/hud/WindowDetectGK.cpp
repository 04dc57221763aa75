#include "hud/WindowDetectGK.h"

#include "hud/GKHUD.h"
#include "player/GKCharacter.h"
#include "shell/MouseLook.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

WindowDetectGK* WindowDetectGK::_instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { WindowDetectGK::_instance = nullptr; });
} // namespace

void WindowDetectGK::Awake() {
    _instance = this;
}

void WindowDetectGK::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// The layout rectangle's size is not followed yet.
void WindowDetectGK::SetFullScreen() {
    const bool wasFullScreen = FullScreen;
    FullScreen = true;
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        GKHUD::EnableDisableControl(hud->main_windowGK1, false);
        GKHUD::EnableDisableControl(hud->main_windowGK2, false);
    }
    if (!wasFullScreen) {
        windowedPosition = transform().localPosition();
    }
    transform().localPosition(glm::vec3(0.0f));
    if (GKCharacter* player = GKCharacter::Instance; player && player->playerCam) {
        player->playerCam->rect = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    if (hud) {
        hud->RefreshPanels(-1);
    }
}

void WindowDetectGK::UnSetFullScreen() {
    FullScreen = false;
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        const bool gk2 = _RES == GAME_GK2;
        GKHUD::EnableDisableControl(hud->main_windowGK2, gk2);
        GKHUD::EnableDisableControl(hud->main_windowGK1, !gk2);
    }
    transform().localPosition(windowedPosition);
    if (hud) {
        hud->RefreshPanels(-1);
    }
}

void WindowDetectGK::GKWindowWait(float waitTime) {
    JustClicked = true;
    WindowWaitCount = waitTime;
}

namespace {
void SetMouseLook(bool on) {
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    for (const auto& look : {player->XAxis, player->YAxis}) {
        if (look) {
            look->enabled(on);
        }
    }
    player->MouseLookEnabled = on;
    engine::InputSystem::SetCursorLocked(on);
}
} // namespace

void WindowDetectGK::SwitchToMouseLook() {
    SetMouseLook(true);
}

void WindowDetectGK::SwitchFromMouseLook() {
    SetMouseLook(false);
}

void WindowDetectGK::Update() {
    GuiBase::Update();
    if (JustClicked) {
        WindowWaitCount -= engine::Time::deltaTime;
        if (WindowWaitCount <= 0.0f) {
            JustClicked = false;
            WindowWaitCount = 0.0f;
        }
    }
}

} // namespace Hollowmark
