#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

// A widget the player can use: it takes the selection (the keyboard focus) when pressed, and does nothing while it,
// or a canvas group above it, is not interactable.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
    bool selected() const { return selected_; }

    virtual void OnSelect() { selected_ = true; }
    virtual void OnDeselect() { selected_ = false; }

private:
    bool selected_ = false;
};

// Raises onClick for a primary-button click.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
    // As a primary click would.
    void Press();
};

// An on/off switch flipped by a primary click; its graphic (the check mark) shows only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

} // namespace engine::ui
