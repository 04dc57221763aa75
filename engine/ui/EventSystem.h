#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// Routes the pointer and the keyboard to the widgets each frame. The frame's input is handed in through the
// Set/Add calls (by the input layer's feed, or by a test), then Process sends pointer enter, exit, down, up, click,
// begin-drag, drag, end-drag and scroll to the top-most pointer target, and typed text and keys to the selected
// widget. A press selects the widget under it (or nothing). Release order: up, click, end-drag, so a widget that is
// being dragged sees its click while it still knows it is dragging.
class EventSystem : public Component {
public:
    static constexpr int kButtons = 3;
    // Screen pixels the pointer moves with a button held before a drag begins.
    float dragThreshold = 10.0f;

    static EventSystem* current() { return current_; }
    // Fills the frame's input before Process (the input layer's devices); tests leave it empty and inject.
    static inline std::function<void(EventSystem&)> inputFeed;

    // The pointer this frame: position in screen pixels (bottom-left origin), buttons held, wheel notches.
    void SetPointer(glm::vec2 position, std::array<bool, kButtons> buttons = {}, glm::vec2 scroll = {0.0f, 0.0f});
    // No pointer this frame (a touch screen without a finger): what it hovered is left.
    void ClearPointer();
    void AddText(std::string_view utf8);
    void AddKey(UiKey key);

    // One frame of routing with the input handed in; the text and keys are used up.
    void Process();

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object);
    // True when the pointer is over a pointer target of a canvas (as of the last Process).
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }
    SceneObject* hoveredObject() const { return hovered_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ButtonState {
        bool held = false;
        bool dragging = false;
        bool eligibleForClick = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
    };
    void ProcessHover(SceneObject* target);
    // The press's OnMouseDown to the components of the collider under the pointer.
    void SendMouseDown() const;
    void ProcessButton(int button, bool down, SceneObject* target);
    PointerEventData Data(int button, SceneObject* target) const;

    static inline EventSystem* current_ = nullptr;
    glm::vec2 position_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::array<bool, kButtons> buttons_{};
    bool pointerPresent_ = false;
    // Typed text and keys in the order they came.
    struct Typed {
        bool isText;
        UiKey key;
        std::string text;
    };
    std::vector<Typed> typed_;
    size_t typedCount_ = 0;
    std::array<ButtonState, kButtons> states_{};
    std::vector<Ref<SceneObject>> entered_;
    std::vector<SceneObject*> scratch_;
    Ref<SceneObject> hovered_;
    Ref<SceneObject> selected_;
};

// The nearest active object from `object` up (itself included) with an enabled component of handler kind T.
template <typename T> SceneObject* FindHandler(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        if (!o.activeInHierarchy()) {
            continue;
        }
        for (const auto& c : o.components()) {
            if (c->enabled() && !c->destroyed() && dynamic_cast<T*>(c.get())) {
                return &o;
            }
        }
    }
    return nullptr;
}

} // namespace engine::ui
