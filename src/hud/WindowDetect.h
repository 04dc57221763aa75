#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Hollowmark {

// Base of the 3D-view window: the flags the rest of the HUD reads, the press state and the two layouts of the HUD
// elements that move between the classic frame and the full-screen view.
class WindowDetect : public GuiBase {
public:
    static bool WaitingForInput;    // the typed-input box waits; clicks and hot keys are ignored
    static bool InMap;              // the map panel is open; tile tracking pauses
    static bool CursorInMainWindow; // the pointer is over the view
    static bool ContextUIEnabled;   // context interaction wanted (settings)
    static bool ContextUIUse;       // the interaction mode allows it (modes 1, 2 and 5)

    bool MouseHeldDown = false;
    bool FullScreen = false;
    // Elements placed differently in the two layouts, with one position of each per layout (anchored positions).
    std::vector<engine::Ref<engine::ui::RectTransform>> UIsToStore =
        std::vector<engine::Ref<engine::ui::RectTransform>>(1);
    std::vector<glm::vec3> UIPositionsWindowed = std::vector<glm::vec3>(1, glm::vec3(0.0f));
    std::vector<glm::vec3> UIPositionsFullScreen = std::vector<glm::vec3>(1, glm::vec3(0.0f));
    // The click cool-down: clicks on the view are ignored while JustClicked is set.
    bool JustClicked = false;
    float WindowWaitCount = 0.0f;

    // Unless already full screen, the elements' current positions become their windowed ones, and their
    // full-screen ones where none was given.
    void Start() override;
    // The elements' current positions become their windowed ones, and their full-screen ones where none was given.
    void TakeLayoutPositions();

    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isDown, int ptrID, bool isforsedPressed);
    virtual void ThrowObjectInHand() {}

    // Every element to its position for the current layout.
    void setPositions();
    // The elements' current positions become the full-screen layout (after the player dragged a panel).
    virtual void updateUIPositions();
};

} // namespace Hollowmark
