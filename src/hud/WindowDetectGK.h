#pragma once

#include "hud/WindowDetect.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

namespace Game {
class CanvasSortOrderChanger;
}

// The 3D view of the GK games: turns presses, clicks and holds over the view into the player's verbs by the
// interaction mode, throws the object in hand, switches mouse look, rolls tracking, keeps the context text of what
// is under the pointer and lays the view out in the classic frame or full screen.
class WindowDetectGK : public WindowDetect,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerClickHandler {
public:
    static WindowDetectGK* _instance;
    static WindowDetectGK* instance() { return _instance; }

    glm::vec3 windowedPosition{0.0f};
    glm::vec3 windowedSize{0.0f}; // z always 0
    engine::Ref<engine::ui::Image> _rayCastImage;
    engine::Ref<Game::CanvasSortOrderChanger> _canvasSortOrderChanger;

    // Roaming, the dream world, the options mode, the on-screen keyboard or the typed-input box.
    static bool IgnoreItemClicking();

    // The camera viewports (x, y, width, height in fractions of the screen).
    static glm::vec4 WindowedViewport();
    static constexpr glm::vec4 FullScreenViewport{0.0f, 0.0f, 1.0f, 1.0f};

    void GKWindowWait(float waitTime);

    void OnPress(bool isPressed, int PtrID, bool forcedPress) override;
    void OnClick(int ptrID, bool isForcedClick);
    void ClickEvent(int ptrID);
    void ThrowObjectInHand() override;

    // Pointer events of the view.
    void OnMouseEnter() { OnHover(true); }
    void OnMouseExit() { OnHover(false); }
    void OnMouseDown(int button);
    void OnMouseUp(int button);
    // Forced entry points: they act even during touch mouse look.
    void OnPointerDown();
    void OnPointerUp();

    void SwitchMouseLook();
    static void SwitchToMouseLook();
    static void SwitchFromMouseLook();
    void ConversationMouseMode();
    void TryTracking();
    void UpdateHud();
    void SetFullScreen();
    void UnSetFullScreen();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

private:
    // The per-frame mode work: the cool-down, the attack hold, the context scan.
    void InteractionMode();
    void ContextUIMode();
    void MouseLookButtons();

    engine::Event<>::Token rootViewClosed_{};
    bool subscribed_ = false;
};

} // namespace Hollowmark
