/*
 * Assembles the shell's widgets out of scene objects and engine components. A widget starts as a
 * Box, which makes a child on the UI layer and lets Place set its rectangle; Fill then gives it a
 * coloured image, and FillText or Label puts text on it. Screen makes the root that a view's
 * pieces hang under. The widget builders return the finished component and attach no callbacks, so
 * the wiring is left to the caller.
 */
#include "shell/ShellUi.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Hollowmark::Game::ShellUi {

namespace {
// The same number ShellScene::ViewsCanvas gives the canvas object; change both together to keep
// the screens on the canvas's layer.
constexpr int kUiLayer = 5;

engine::SceneObject& Child(engine::Scene& scene, const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.layer(kUiLayer);
    return object;
}

// The text is stretched over its parent and follows its size. With stretched anchors sizeDelta is
// an offset from the parent's size, so on a 120-unit-wide button the text is 108 wide.
engine::ui::Text& FillText(engine::Scene& scene, engine::SceneObject& parent, const std::string& text, int size,
                           engine::ui::TextAnchor alignment) {
    engine::SceneObject& label = Child(scene, "Text", parent);
    auto& rect = label.AddComponent<engine::ui::RectTransform>();
    rect.Stretch();
    rect.sizeDelta({-12.0f, 0.0f}); // a margin on both sides
    auto& t = label.AddComponent<engine::ui::Text>();
    // The text covers nearly the whole widget, so it must not be hit by the pointer in place of
    // the widget's own image.
    t.raycastTarget = false;
    t.fontSize(size);
    t.alignment(alignment);
    t.color(kText);
    t.wrap(false);
    t.richText(false);
    t.text(text);
    return t;
}
} // namespace

engine::SceneObject& Screen(engine::Scene& scene, const char* name, engine::SceneObject* parent) {
    engine::SceneObject& root = scene.CreateObject(name, parent);
    root.layer(kUiLayer);
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    Fill(root, kBackground);
    return root;
}

engine::ui::RectTransform& Place(engine::SceneObject& object, float x, float y, float width, float height) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        rect = &object.AddComponent<engine::ui::RectTransform>();
    }
    // Anchors and pivot all sit at the top-left corner, so sizeDelta is the full size. Callers
    // count y downward, hence the negation: Place(o, 10, 20, 100, 30) gives position (10, -20) and
    // size (100, 30). An existing RectTransform is reused, so an object can be placed again.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->pivot({0.0f, 1.0f});
    rect->anchoredPosition({x, -y});
    rect->sizeDelta({width, height});
    return *rect;
}

engine::SceneObject& Box(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x, float y,
                         float width, float height) {
    engine::SceneObject& box = Child(scene, name, parent);
    Place(box, x, y, width, height);
    return box;
}

engine::ui::Text& Label(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                        const std::string& text, float x, float y, float width, float height, int fontSize,
                        engine::ui::TextAnchor alignment) {
    engine::SceneObject& label = Box(scene, name, parent, x, y, width, height);
    auto& t = label.AddComponent<engine::ui::Text>();
    t.raycastTarget = false;
    t.fontSize(fontSize);
    t.alignment(alignment);
    t.color(kText);
    t.richText(false);
    t.text(text);
    return t;
}

engine::ui::Image& Fill(engine::SceneObject& object, const engine::Color& color) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color(color);
    return image;
}

engine::ui::Button& Button(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           const std::string& caption, float x, float y, float width, float height) {
    engine::SceneObject& object = Box(scene, name, parent, x, y, width, height);
    Fill(object, kButton);
    auto& button = object.AddComponent<engine::ui::Button>();
    FillText(scene, object, caption, kFontSize, engine::ui::TextAnchor::MiddleCenter);
    return button;
}

// Recolours the button's own image and the first text found below it, which fits what Button
// builds. Switching back on restores kButton and kText, so a colour the caller set itself is lost.
void SetInteractable(engine::ui::Button& button, bool interactable) {
    button.interactable = interactable;
    if (auto* image = button.GetComponent<engine::ui::Image>()) {
        image->color(interactable ? kButton : kButtonDisabled);
    }
    if (auto* text = button.sceneObject().GetComponentInChildren<engine::ui::Text>()) {
        text->color(interactable ? kText : kDimText);
    }
}

engine::ui::InputField& InputField(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x,
                                   float y, float width, float height) {
    engine::SceneObject& object = Box(scene, name, parent, x, y, width, height);
    Fill(object, kField);
    auto& field = object.AddComponent<engine::ui::InputField>();
    field.textComponent = &FillText(scene, object, "", kFontSize, engine::ui::TextAnchor::MiddleLeft);
    return field;
}

engine::ui::Toggle& Toggle(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x, float y,
                           float size) {
    engine::SceneObject& object = Box(scene, name, parent, x, y, size, size);
    Fill(object, kField);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    engine::SceneObject& mark = Child(scene, "Checkmark", object);
    auto& rect = mark.AddComponent<engine::ui::RectTransform>();
    rect.Stretch();
    // Shrinks the stretched mark to 55 percent of the box: at size 20 the offset is -9 and the
    // mark is 11 units wide.
    rect.sizeDelta({-size * 0.45f, -size * 0.45f});
    auto& check = Fill(mark, kAccent);
    check.raycastTarget = false;
    toggle.graphic = &check;
    return toggle;
}

engine::ui::Dropdown& Dropdown(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x,
                               float y, float width, float height) {
    engine::SceneObject& object = Box(scene, name, parent, x, y, width, height);
    Fill(object, kField);
    auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
    dropdown.captionText = &FillText(scene, object, "", kFontSize, engine::ui::TextAnchor::MiddleLeft);
    // Rows of the open list are as tall as the closed control.
    dropdown.itemHeight = height;
    dropdown.itemFontSize = kFontSize;
    // The arrow ends 4 units short of the right edge: at width 200 it spans 178 to 196. Label
    // colours its text kText, so the dim colour is set afterwards.
    Label(scene, "Arrow", object, "\xE2\x96\xBC", width - 22.0f, 0.0f, 18.0f, height, 12,
          engine::ui::TextAnchor::MiddleCenter)
        .color(kDimText);
    return dropdown;
}

} // namespace Hollowmark::Game::ShellUi
