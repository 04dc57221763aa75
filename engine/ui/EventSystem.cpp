/*
 * Collects input between frames and turns it into handler calls on scene objects. The Set and Add
 * calls only store; Process then uses up the store in a fixed order: canvas update, raycast,
 * hover, world press, buttons, scroll, and last text and keys. One canvas raycast per frame picks
 * the target that hover, buttons and scroll share. Each button keeps its own state from press to
 * release, so a gesture stays with the objects found at the press even when the pointer moves off
 * them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Calls fn on every enabled handler of kind T on the object.
template <typename T, typename Fn> void Send(SceneObject* object, Fn&& fn) {
    // Null is accepted, so callers can pass an empty Ref or a failed FindHandler straight in.
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // Handlers may add components; walk by index over a stable count.
    const size_t count = object->components().size();
    // The second bound covers a handler that removes components; ones added during the walk are
    // not reached in this send.
    for (size_t i = 0; i < count && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        // Tested at each step, because an earlier handler may have disabled or destroyed this
        // component.
        if (c->enabled() && !c->destroyed()) {
            if (auto* handler = dynamic_cast<T*>(c)) {
                fn(*handler);
            }
        }
    }
}

} // namespace

namespace {

// The constant exists only to make the registration run during static initialisation.
const bool registered = Statics::Register([] { EventSystem::inputFeed = nullptr; });

} // namespace

void EventSystem::OnEnable() {
    current_ = this;
}

void EventSystem::OnDisable() {
    // With A enabled and then B, disabling A must leave B current, so only the current system
    // clears the pointer.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void EventSystem::Update() {
    // The feed runs before Process, so its input is routed in the same frame.
    if (inputFeed) {
        inputFeed(*this);
    }
    Process();
}

void EventSystem::SetPointer(glm::vec2 position, std::array<bool, kButtons> buttons, glm::vec2 scroll) {
    position_ = position;
    buttons_ = buttons;
    // Position and buttons are replaced, but scroll adds up until Process clears it: calls with 1
    // and 2 notches scroll by 3.
    scroll_ += scroll;
    pointerPresent_ = true;
}

void EventSystem::ClearPointer() {
    // A held button now counts as released with no target: the next Process sends up, and end-drag
    // if dragging, but no click.
    buttons_ = {};
    pointerPresent_ = false;
}

// Entries are reused from frame to frame, so typing does not allocate once the queue has grown.
void EventSystem::AddText(std::string_view utf8) {
    // Adjoining text joins one entry: "a" then "b" arrives as one "ab". A key between them starts
    // a new entry, which keeps the order.
    if (typedCount_ > 0 && typed_[typedCount_ - 1].isText) {
        typed_[typedCount_ - 1].text += utf8;
        return;
    }
    if (typedCount_ == typed_.size()) {
        typed_.emplace_back();
    }
    Typed& t = typed_[typedCount_++];
    t.isText = true;
    t.text.assign(utf8);
}

void EventSystem::AddKey(UiKey key) {
    if (typedCount_ == typed_.size()) {
        typed_.emplace_back();
    }
    Typed& t = typed_[typedCount_++];
    // A reused entry may still hold old text; isText decides which member is read.
    t.isText = false;
    t.key = key;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) {
        return;
    }
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // one.
    selected_ = object;
    Send<Selectable>(old, [](Selectable& s) { s.OnDeselect(); });
    Send<Selectable>(object, [](Selectable& s) { s.OnSelect(); });
}

PointerEventData EventSystem::Data(int button, SceneObject* target) const {
    PointerEventData d;
    d.button = button;
    d.position = position_;
    d.pointerEnter = target;
    // Button -1 marks hover and scroll events, whose delta counts from the last Process instead of
    // from a button's own last position.
    if (button >= 0 && button < kButtons) {
        const ButtonState& s = states_[static_cast<size_t>(button)];
        d.delta = position_ - s.lastPosition;
        d.pressPosition = s.pressPosition;
        d.pointerPress = s.press.get();
        d.pointerDrag = s.drag.get();
        d.dragging = s.dragging;
    } else {
        d.delta = position_ - lastPosition_;
    }
    return d;
}

// Compares the path from target to root with the objects entered earlier. Moving from one child of
// a panel to its sibling exits the first and enters the second, while the panel gets neither. A
// null target gives an empty path, so everything is left.
void EventSystem::ProcessHover(SceneObject* target) {
    scratch_.clear();
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
        scratch_.push_back(&t->sceneObject());
    }
    PointerEventData d = Data(-1, target);
    // Left: every entered object no longer on the path from the target up.
    for (auto it = entered_.begin(); it != entered_.end();) {
        SceneObject* o = it->get();
        if (!o || std::find(scratch_.begin(), scratch_.end(), o) == scratch_.end()) {
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
            it = entered_.erase(it);
        } else {
            ++it;
        }
    }
    // Entered: from the root down to the target.
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        SceneObject* o = *it;
        const bool known =
            std::any_of(entered_.begin(), entered_.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
        if (!known) {
            entered_.emplace_back(o);
            Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        }
    }
    hovered_ = target;
}

// Acts on a press, a hold or a release; a button that is up and was not held does nothing.
void EventSystem::ProcessButton(int button, bool down, SceneObject* target) {
    ButtonState& s = states_[static_cast<size_t>(button)];
    if (down && !s.held) {
        s.held = true;
        s.pressPosition = position_;
        s.lastPosition = position_;
        s.dragging = false;
        s.eligibleForClick = true;
        // Focus moves before the down event, so a down handler can still select something else.
        SetSelectedGameObject(FindHandler<Selectable>(target));
        PointerEventData d = Data(button, target);
        SceneObject* press = FindHandler<IPointerDownHandler>(target);
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // Without a down handler the click handler owns the press.
        s.press = press ? press : FindHandler<IPointerClickHandler>(target);
        s.drag = FindHandler<IDragHandler>(target);
        return;
    }
    if (down && s.held) {
        const glm::vec2 moved = position_ - s.pressPosition;
        // Squared lengths avoid a root: a move of (6, 8) gives 100, which just reaches the default
        // threshold of 10.
        if (s.drag && !s.dragging && glm::dot(moved, moved) >= dragThreshold * dragThreshold) {
            PointerEventData d = Data(button, target);
            d.position = position_;
            d.delta = position_ - s.lastPosition;
            Send<IBeginDragHandler>(s.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after the begin event, whose data therefore still says not dragging; the drag
            // event below can follow in the same frame.
            s.dragging = true;
            if (s.press.get() != s.drag.get()) {
                // Another object took the gesture over: the press ends without a click.
                PointerEventData up = Data(button, target);
                Send<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
                s.eligibleForClick = false;
                s.press = nullptr;
            }
        }
        if (s.dragging && position_ != s.lastPosition) {
            PointerEventData d = Data(button, target);
            Send<IDragHandler>(s.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
        }
        s.lastPosition = position_;
        return;
    }
    if (!down && s.held) {
        PointerEventData d = Data(button, target);
        Send<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        SceneObject* clickHandler = FindHandler<IPointerClickHandler>(target);
        // The object that owns the press must also be the click handler under the pointer now, so
        // releasing elsewhere gives no click.
        if (s.eligibleForClick && s.press && s.press.get() == clickHandler) {
            d.clickCount = 1;
            Send<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        if (s.dragging) {
            Send<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
        // Cleared last, because the sends above still read press and drag from it.
        s = ButtonState{};
        s.lastPosition = position_;
    }
}

void EventSystem::SendMouseDown() const {
    const Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(position_), hit) || !hit.collider) {
        return;
    }
    // Held as a Ref and tested before each component, since an OnMouseDown may destroy the object.
    Ref<SceneObject> object = &hit.collider->sceneObject();
    for (Component* component : object->GetComponents<Component>()) {
        if (!object) {
            return;
        }
        if (component->isActiveAndEnabled()) {
            component->OnMouseDown();
        }
    }
}

void EventSystem::Process() {
    Canvas::UpdateAll(Screen::width, Screen::height);
    SceneObject* target = nullptr;
    if (pointerPresent_) {
        const Canvas::Hit hit = Canvas::Raycast(position_);
        target = hit.graphic ? &hit.graphic->sceneObject() : nullptr;
    }
    ProcessHover(target);
    // Must come before ProcessButton, which sets held and so ends the press edge tested here.
    if (pointerPresent_ && buttons_[0] && !states_[0].held) {
        SendMouseDown();
    }
    for (int b = 0; b < kButtons; ++b) {
        ProcessButton(b, buttons_[static_cast<size_t>(b)], target);
    }
    if (scroll_ != glm::vec2(0.0f) && target) {
        PointerEventData d = Data(-1, target);
        d.scrollDelta = scroll_;
        Send<IScrollHandler>(FindHandler<IScrollHandler>(target), [&](IScrollHandler& h) { h.OnScroll(d); });
    }
    scroll_ = {0.0f, 0.0f};
    // Updated after the pointer events, whose delta is measured from the old value.
    lastPosition_ = position_;

    // The focus may move while typing goes in (Return leaves a field): each entry goes to the focus of its time.
    for (size_t i = 0; i < typedCount_; ++i) {
        SceneObject* focus = selected_.get();
        if (!focus || !focus->activeInHierarchy()) {
            // Entries without an active focus are dropped, not kept for a later frame.
            continue;
        }
        const Typed& t = typed_[i];
        if (t.isText) {
            Send<IKeyboardHandler>(focus, [&](IKeyboardHandler& h) { h.OnTextInput(t.text); });
        } else {
            Send<IKeyboardHandler>(focus, [&](IKeyboardHandler& h) { h.OnKey(t.key); });
        }
    }
    // Only the count is reset; the entries keep their string buffers for reuse.
    typedCount_ = 0;
}

} // namespace engine::ui
