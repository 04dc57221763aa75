/*
 * Holds the default places of the touch controls in one table and builds a control from an entry.
 * Code that needs them all walks ScreenControlPlaces and hands each entry to PlaceScreenControl
 * with a parent of its choice. The key code and the group are not used in the building, so they
 * are left to the caller.
 */
#include "shell/ScreenControlsLayout.h"

#include "shell/TouchScreenItemRepositioner.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Hollowmark::Game {

namespace {
using G = ScreenControlPlace::Group;
// Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right.
constexpr glm::vec2 kLeft{0.0f, 0.0f};
constexpr glm::vec2 kRight{1.0f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
// Offsets run from the anchor, so controls on the right have a negative x and those at the top a
// negative y. The 44-unit buttons at the lower right stand 60 apart, which leaves gaps of 16; the
// top row stands 50 apart, with gaps of 6.
constexpr std::array kPlaces{
    ScreenControlPlace{kMoveJoystickName, kLeft, {90.0f, 90.0f}, 120.0f, 0, G::All},
    ScreenControlPlace{"JumpButton", kRight, {-50.0f, 50.0f}, 44.0f, 32, G::All},
    ScreenControlPlace{"FlyUpButton", kRight, {-50.0f, 110.0f}, 44.0f, 114, G::All},
    ScreenControlPlace{"FlyDownButton", kRight, {-110.0f, 50.0f}, 44.0f, 118, G::All},
    ScreenControlPlace{"CastSpellButton", kRight, {-110.0f, 110.0f}, 44.0f, 113, G::All},
    ScreenControlPlace{"MouseLookButton", kRight, {-170.0f, 50.0f}, 44.0f, 101, G::All},
    ScreenControlPlace{"TrackButton", kRight, {-170.0f, 110.0f}, 44.0f, 116, G::Extra},
    ScreenControlPlace{"F1Button", kTopRight, {-30.0f, -30.0f}, 44.0f, 282, G::Extra},
    ScreenControlPlace{"F2Button", kTopRight, {-80.0f, -30.0f}, 44.0f, 283, G::Extra},
    ScreenControlPlace{"F3Button", kTopRight, {-130.0f, -30.0f}, 44.0f, 284, G::Extra},
    ScreenControlPlace{"F4Button", kTopRight, {-180.0f, -30.0f}, 44.0f, 285, G::Extra},
    ScreenControlPlace{"F5Button", kTopRight, {-230.0f, -30.0f}, 44.0f, 286, G::Extra},
    ScreenControlPlace{"F6Button", kTopRight, {-280.0f, -30.0f}, 44.0f, 287, G::Extra},
    ScreenControlPlace{kShowExtraButtonsName, kTopLeft, {30.0f, -30.0f}, 36.0f, 0, G::Panel},
    ScreenControlPlace{kHideAllControlsName, kTopLeft, {80.0f, -30.0f}, 36.0f, 0, G::Panel},
};
} // namespace

// The span refers to a static table, so callers may keep it and references to its entries.
std::span<const ScreenControlPlace> ScreenControlPlaces() {
    return kPlaces;
}

TouchScreenItemRepositioner& PlaceScreenControl(engine::Scene& scene, const ScreenControlPlace& place,
                                                engine::SceneObject& parent) {
    engine::SceneObject& control = scene.CreateObject(place.name, &parent);
    control.layer(5); // UI
    auto& rect = control.AddComponent<engine::ui::RectTransform>();
    // With both anchors at one point the rectangle doesn't stretch with its parent, so sizeDelta
    // is its real size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.sizeDelta({place.size, place.size});
    rect.anchoredPosition(place.offset);
    control.AddComponent<engine::ui::Image>().color({1.0f, 1.0f, 1.0f, 0.35f});
    control.AddComponent<engine::ui::CanvasGroup>();
    // Added last, when the rectangle, image and canvas group are already on the object.
    return control.AddComponent<TouchScreenItemRepositioner>();
}

} // namespace Hollowmark::Game
