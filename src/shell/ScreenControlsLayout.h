#pragma once

#include <glm/vec2.hpp>

#include <span>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace Hollowmark::Game {

class TouchScreenItemRepositioner;

// Where the game scene puts each on-screen control of touch play, and where the layout editor puts its copy of
// it: the same names (the player's layout is stored under them), anchors, offsets and sizes, on canvases that
// scale alike.
struct ScreenControlPlace {
    enum class Group { All, Extra, Panel }; // under the all-buttons holder, the extra buttons, or the root panel
    const char* name;
    glm::vec2 anchor;
    glm::vec2 offset;
    float size;
    int keyCode; // 0 for a control that stands for no key
    Group group;
};

inline constexpr glm::vec2 kScreenControlsReference{640.0f, 360.0f};
inline constexpr const char* kMoveJoystickName = "MoveJoystick";
inline constexpr const char* kShowExtraButtonsName = "ShowExtraButtons";
inline constexpr const char* kHideAllControlsName = "HideAllControls";

std::span<const ScreenControlPlace> ScreenControlPlaces();

// The control's square as placed, translucent, with its own opacity and the player's layout of it, on the UI layer
// under `parent`.
TouchScreenItemRepositioner& PlaceScreenControl(engine::Scene& scene, const ScreenControlPlace& place,
                                                engine::SceneObject& parent);

} // namespace Hollowmark::Game
