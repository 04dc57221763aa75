/*
 * Keeps the main window's pointer state and the places of HUD elements in windowed and full-screen
 * layout. The two position lists run parallel to UIsToStore, so an index means the same element in
 * all three. Start records the scene's layout in windowed mode, setPositions applies the list for
 * the current mode, and updateUIPositions stores the present places as the full-screen ones.
 */
#include "hud/WindowDetect.h"

#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark {

bool WindowDetect::WaitingForInput = false;
bool WindowDetect::InMap = false;
bool WindowDetect::CursorInMainWindow = false;
bool WindowDetect::ContextUIEnabled = true;
bool WindowDetect::ContextUIUse = true;

namespace {
const bool registered = engine::Statics::Register([] {
    WindowDetect::WaitingForInput = false;
    WindowDetect::InMap = false;
    WindowDetect::CursorInMainWindow = false;
    WindowDetect::ContextUIEnabled = true;
    WindowDetect::ContextUIUse = true;
});

glm::vec3 PositionOf(const engine::ui::RectTransform& rect) {
    return glm::vec3(rect.anchoredPosition(), 0.0f);
}
} // namespace

void WindowDetect::Start() {
    GuiBase::Start();
    if (FullScreen) {
        return;
    }
    TakeLayoutPositions();
}

void WindowDetect::TakeLayoutPositions() {
    // Resizing keeps positions already stored and fills only new entries with zero, which the
    // check below relies on.
    UIPositionsWindowed.resize(UIsToStore.size(), glm::vec3(0.0f));
    UIPositionsFullScreen.resize(UIsToStore.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < UIsToStore.size(); ++i) {
        if (const engine::ui::RectTransform* rect = UIsToStore[i].get()) {
            UIPositionsWindowed[i] = PositionOf(*rect);
            // Zero counts as not given: an element at (120, -40) without a full-screen place gets
            // (120, -40) there too, while a place set beforehand is kept.
            if (UIPositionsFullScreen[i] == glm::vec3(0.0f)) {
                UIPositionsFullScreen[i] = PositionOf(*rect);
            }
        }
    }
}

void WindowDetect::OnHover(bool isOver) {
    CursorInMainWindow = isOver;
}

void WindowDetect::OnPress(bool isDown, int /*ptrID*/, bool /*isforsedPressed*/) {
    // The button number is ignored, so a press of any button counts as held until a release is
    // reported.
    MouseHeldDown = isDown;
}

void WindowDetect::setPositions() {
    const std::vector<glm::vec3>& positions = FullScreen ? UIPositionsFullScreen : UIPositionsWindowed;
    // The list may be shorter than UIsToStore, for instance when Start returned early in full
    // screen; elements without an entry stay where they are.
    for (size_t i = 0; i < UIsToStore.size() && i < positions.size(); ++i) {
        if (engine::ui::RectTransform* rect = UIsToStore[i].get()) {
            rect->anchoredPosition(glm::vec2(positions[i]));
        }
    }
}

// Unlike TakeLayoutPositions this overwrites places already stored, and it leaves the windowed
// list alone. Call it while the elements stand in their full-screen places, as it records whatever
// is there.
void WindowDetect::updateUIPositions() {
    UIPositionsFullScreen.resize(UIsToStore.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < UIsToStore.size(); ++i) {
        if (const engine::ui::RectTransform* rect = UIsToStore[i].get()) {
            UIPositionsFullScreen[i] = PositionOf(*rect);
        }
    }
}

} // namespace Hollowmark
