#pragma once

#include "engine/input/KeyCode.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>

namespace Hollowmark {

namespace Game {
class MouseLook;
}
class StringController;

// The minimal player of a Voltan scene: E toggles mouse look, the component places its own cursor, and
// PickupMode takes the object under the pointer into the hand; the system pointer shows the blank picture. The
// engine has no immediate-mode draw pass yet: the cursor's rectangle is worked out each interface event but not
// drawn.
class VoltanCharacter : public engine::Component {
public:
    // An interface event of the immediate-mode pass: a key-down (its key code) or none, and the pointer.
    struct GuiEvent {
        int keyDown = -1;
        glm::vec2 pointer{0.0f};
    };
    static constexpr int KEY_E = engine::KeyCode::A + ('e' - 'a');

    static int InteractionMode;
    static engine::Ref<engine::SceneObject> InvMarker;

    float weaponRange = 1.0f;
    float pickupRange = 3.0f;
    float useRange = 3.0f;
    float talkRange = 20.0f;
    float lookRange = 25.0f;
    std::shared_ptr<engine::Texture2D> CursorIcon;
    std::shared_ptr<engine::Texture2D> CursorIconDefault;
    std::shared_ptr<engine::Texture2D> CursorIconBlank;
    int cursorSizeX = 64;
    int cursorSizeY = 64;
    engine::Ref<Game::MouseLook> XAxis;
    engine::Ref<Game::MouseLook> YAxis;
    bool MouseLookEnabled = false;
    engine::Ref<engine::SceneObject> MainCam;
    bool CursorInMainWindow = false;
    engine::Ref<StringController> StringControl;
    int AttackCharging = 0;
    float Charge = 0.0f;
    float chargeRate = 33.0f;
    std::string ReadiedSpell;
    std::array<bool, 24> Runes{};
    std::array<int, 3> ActiveRunes{};
    bool isFemale = false;
    bool isLefty = false;

    // Where the cursor was last placed, in the interface pass's pixels: x and y are its left and top, counted from
    // the screen's top-left.
    engine::Rect CursorRect{0.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    // The interface pass: one event for each key-down and pointer event of the frame, and one for drawing.
    void Update() override;
    // Takes the object under the pointer into the hand when the hand is empty.
    void PickupMode();
    // The interface pass for one event: the mouse-look key, then the cursor's placement on a screen of that size.
    void OnGUI(const GuiEvent& event, int screenWidth, int screenHeight);
};

} // namespace Hollowmark
