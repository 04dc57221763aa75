#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Texture;
} // namespace engine

namespace engine::ui {

class Text;

// A choice of one option from a list. A primary click opens the list below it, over everything else of its
// canvas: one button per option, named "Item " + index + ": " + option, under "Dropdown List", with a full-canvas
// "Blocker" behind it. Choosing an item sets the value and closes the list; a click beside the list closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    // A picture shown before option i's text in the open list, where entry i holds one.
    std::vector<std::shared_ptr<Texture>> optionImages;
    Ref<Text> captionText;
    // Canvas units of one item of the open list.
    float itemHeight = 20.0f;
    int itemFontSize = 14;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void value(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    int value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

} // namespace engine::ui
