#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class SceneObject;
}

namespace engine::ui {

// What a pointer event tells its handler. Positions are screen pixels from the bottom-left. The objects are valid
// during the call only.
struct PointerEventData {
    int button = 0; // 0 primary (left; a touch), 1 secondary (right), 2 middle
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // movement since the last event of this pointer
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};         // wheel notches, y up
    SceneObject* pointerEnter = nullptr; // the top-most target under the pointer
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;
    bool dragging = false;
    int clickCount = 0;
};

// Keys that widgets with the keyboard focus answer.
enum class UiKey { Return, Backspace, Delete, Left, Right, Home, End, Escape, Up, Down, Tab };

// Handler kinds: a component that derives from one gets that event when it reaches its object. Events go to the
// top-most pointer target's object, or to the nearest parent that handles them; enter and exit go to every object
// from the target up that the pointer came into or left.
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;

protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;

protected:
    ~IPointerExitHandler() = default;
};
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};
class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;

protected:
    ~IScrollHandler() = default;
};
// Typed text and keys, for the widget that has the keyboard focus (the selected object).
class IKeyboardHandler {
public:
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnKey(UiKey key) = 0;

protected:
    ~IKeyboardHandler() = default;
};

// Turns every pointer event that reaches its object into an event that scene code subscribes to.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    Event<PointerEventData&> onPointerEnter;
    Event<PointerEventData&> onPointerExit;
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;
    Event<PointerEventData&> onBeginDrag;
    Event<PointerEventData&> onDrag;
    Event<PointerEventData&> onEndDrag;
    Event<PointerEventData&> onScroll;

    void OnPointerEnter(PointerEventData& d) override { onPointerEnter.Invoke(d); }
    void OnPointerExit(PointerEventData& d) override { onPointerExit.Invoke(d); }
    void OnPointerDown(PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { onPointerClick.Invoke(d); }
    void OnBeginDrag(PointerEventData& d) override { onBeginDrag.Invoke(d); }
    void OnDrag(PointerEventData& d) override { onDrag.Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { onEndDrag.Invoke(d); }
    void OnScroll(PointerEventData& d) override { onScroll.Invoke(d); }
};

} // namespace engine::ui
