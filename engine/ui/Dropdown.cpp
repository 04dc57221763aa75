/*
 * Shows the chosen option in a caption and, on a click, builds the option list from ordinary scene
 * objects under the canvas root. Show creates a full-size blocker and the list, with one button
 * per option; picking an item goes through value() and then Hide, while a click on the blocker
 * just hides. list_ and blocker_ hold what is open, and Hide destroys both and clears them.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A click on the blocker closes the list it belongs to.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    // Tested before use, as the blocker is a separate object under the canvas root and not a child
    // of the dropdown.
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override {
        if (owner) {
            owner->Hide();
        }
    }
};

} // namespace

// Compares after clamping: with three options and value 2, setting 9 gives 2 again and listeners
// hear nothing.
void Dropdown::value(int index) {
    const int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Empty options are handled apart because clamp needs an upper bound no lower than 0.
    value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (captionText) {
        captionText->text(options.empty() ? std::string() : options[static_cast<size_t>(value_)]);
    }
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        IsExpanded() ? Hide() : Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) {
        return;
    }
    Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    auto* own = GetComponent<RectTransform>();
    // Without a canvas above or a rect of its own there is nothing to place the list against, so
    // nothing opens.
    if (!canvas || !own) {
        return;
    }
    Scene& s = scene();
    SceneObject& root = canvas->sceneObject();
    const int layer = sceneObject().layer();

    SceneObject& blocker = s.CreateObject("Blocker", &root);
    blocker.layer(layer);
    blocker.AddComponent<RectTransform>().Stretch();
    // Drawn clear, yet still a graphic: Canvas::Raycast ignores colour. The list has to come after
    // the blocker among the root's children to be met first.
    blocker.AddComponent<Image>().color(Color::Clear());
    blocker.AddComponent<DropdownBlocker>().owner = this;
    blocker_ = &blocker;

    // The list hangs under the canvas root, placed below the dropdown in screen terms.
    SceneObject& list = s.CreateObject("Dropdown List", &root);
    list.layer(layer);
    auto& listRect = list.AddComponent<RectTransform>();
    // Anchored at the canvas's bottom left with a top-left pivot, so anchoredPosition is the
    // list's top-left corner in canvas units.
    listRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    listRect.pivot({0.0f, 1.0f});
    // Screen pixels are divided by this to get canvas units: x = 300 at scale 2 becomes 150.
    const float scale = own->canvasScale() > 0.0f ? own->canvasScale() : 1.0f;
    const Rect& area = own->screenRect();
    // A list taller than the room below the dropdown moves up to fit, and one taller than the canvas scrolls
    // (the wheel, or a drag) inside the canvas's height, opened at the chosen item.
    const float whole = itemHeight * static_cast<float>(options.size());
    const auto* rootRect = root.GetComponent<RectTransform>();
    const float canvasHeight = rootRect && rootRect->rect().height > 0.0f ? rootRect->rect().height : whole;
    const float shown = std::min(whole, canvasHeight);
    // The top edge may not go below the list's own height, or its bottom would leave the canvas.
    // Five items of 30 need 150, so a dropdown at 100 puts the top at 150. shown never exceeds
    // canvasHeight, which keeps the clamp bounds in order.
    listRect.anchoredPosition({area.x / scale, std::clamp(area.y / scale, shown, canvasHeight)});
    listRect.sizeDelta({area.width / scale, shown});
    list.AddComponent<Image>().color(Color{0.1f, 0.1f, 0.1f, 0.95f});
    list_ = &list;
    // Items go straight under the list, or under the scrolled inner object when the list is too
    // tall.
    SceneObject* content = &list;
    if (whole > shown) {
        list.AddComponent<RectMask>();
        SceneObject& inner = s.CreateObject("Content", &list);
        inner.layer(layer);
        auto& innerRect = inner.AddComponent<RectTransform>();
        innerRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        innerRect.pivot({0.5f, 1.0f});
        innerRect.sizeDelta({0.0f, whole});
        auto& scroll = list.AddComponent<ScrollView>();
        scroll.content = &innerRect;
        scroll.scrollSensitivity = itemHeight * 3.0f;
        // Puts the top of the chosen item at the middle of the view, within the scroll range. With
        // 20 items of 30 and 400 shown, item 10 gives 300 - 200 = 100, and item 19 gives 370, cut
        // to 200.
        const float offset = itemHeight * static_cast<float>(value_) - shown / 2.0f;
        innerRect.anchoredPosition({0.0f, std::clamp(offset, 0.0f, whole - shown)});
        content = &inner;
    }

    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject& item = s.CreateObject("Item " + std::to_string(i) + ": " + options[i], content);
        item.layer(layer);
        auto& r = item.AddComponent<RectTransform>();
        r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r.pivot({0.5f, 1.0f});
        r.sizeDelta({0.0f, itemHeight});
        r.anchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
        item.AddComponent<Image>().color(static_cast<int>(i) == value_ ? Color{0.3f, 0.3f, 0.5f, 1.0f}
                                                                       : Color{0.2f, 0.2f, 0.2f, 1.0f});
        const int index = static_cast<int>(i);
        Ref<Dropdown> self = this;
        // The index is captured by value for each item. Listeners run before the list is hidden,
        // and picking the current option closes the list without notifying.
        item.AddComponent<Button>().onClick.Add([self, index] {
            if (self) {
                self->value(index);
                self->Hide();
            }
        });
        SceneObject& label = s.CreateObject("Item Label", &item);
        label.layer(layer);
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.Stretch();
        // optionImages may be shorter than options or have empty entries; such items keep a label
        // of full width.
        if (i < optionImages.size() && optionImages[i]) {
            SceneObject& picture = s.CreateObject("Item Image", &item);
            picture.layer(layer);
            auto& pictureRect = picture.AddComponent<RectTransform>();
            pictureRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            pictureRect.pivot({0.0f, 0.5f});
            pictureRect.sizeDelta({itemHeight, 0.0f});
            pictureRect.anchoredPosition({0.0f, 0.0f});
            auto& image = picture.AddComponent<Image>();
            image.texture(optionImages[i]);
            image.raycastTarget = false;
            // Makes room for the square picture and a gap of 1. With a centred pivot and height
            // 30, the label loses 31 and shifts by 15.5, so only its left edge moves.
            labelRect.sizeDelta({-itemHeight - 1.0f, 0.0f});
            labelRect.anchoredPosition({(itemHeight + 1.0f) / 2.0f, 0.0f});
        }
        auto& t = label.AddComponent<Text>();
        // Picture and label let the pointer through to the item's image, which sits on the object
        // with the button.
        t.raycastTarget = false;
        t.fontSize(itemFontSize);
        t.alignment(TextAnchor::MiddleLeft);
        t.text(options[i]);
    }
}

// Does nothing when closed. Clearing the pointers keeps a second call, such as the one from
// OnDestroy, from destroying the same objects twice.
void Dropdown::Hide() {
    if (list_) {
        scene().Destroy(*list_);
    }
    if (blocker_) {
        scene().Destroy(*blocker_);
    }
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnDestroy() {
    // The list and blocker hang under the canvas root, so they would outlive the dropdown if not
    // removed here.
    Hide();
}

} // namespace engine::ui
