#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Toggle;
} // namespace engine::ui

namespace Hollowmark::Game {

// The look of the shell's screens and the widgets they are built from. Positions are canvas units from the
// parent's top-left corner (x right, y down), so a screen's resource reads like its layout.
namespace ShellUi {

constexpr engine::Color kBackground{0.09f, 0.08f, 0.07f, 1.0f};
constexpr engine::Color kPanel{0.16f, 0.14f, 0.12f, 1.0f};
constexpr engine::Color kButton{0.33f, 0.25f, 0.16f, 1.0f};
constexpr engine::Color kButtonDisabled{0.22f, 0.2f, 0.18f, 1.0f};
constexpr engine::Color kField{0.05f, 0.05f, 0.05f, 1.0f};
constexpr engine::Color kText{0.93f, 0.89f, 0.8f, 1.0f};
constexpr engine::Color kDimText{0.6f, 0.57f, 0.5f, 1.0f};
constexpr engine::Color kAccent{0.95f, 0.75f, 0.35f, 1.0f};
constexpr int kFontSize = 16;

// A view's root: fills its parent (the views' canvas) with the background colour, on the UI layer.
engine::SceneObject& Screen(engine::Scene& scene, const char* name, engine::SceneObject* parent);
// A rectangle at (x, y) from the parent's top-left with that size.
engine::ui::RectTransform& Place(engine::SceneObject& object, float x, float y, float width, float height);
engine::SceneObject& Box(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x, float y,
                         float width, float height);
engine::ui::Text& Label(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                        const std::string& text, float x, float y, float width, float height, int fontSize = kFontSize,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft);
engine::ui::Image& Fill(engine::SceneObject& object, const engine::Color& color);
engine::ui::Button& Button(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           const std::string& caption, float x, float y, float width, float height);
// Shown dimmed and ignoring the pointer while off.
void SetInteractable(engine::ui::Button& button, bool interactable);
engine::ui::InputField& InputField(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x,
                                   float y, float width, float height);
engine::ui::Toggle& Toggle(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x, float y,
                           float size);
engine::ui::Dropdown& Dropdown(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, float x,
                               float y, float width, float height);

// Runs a control's action; an exception it throws is reported as an error of that action, and the app goes on.
template <typename F> void Guarded(F&& action);

} // namespace ShellUi

} // namespace Hollowmark::Game

#include "engine/core/Log.h"

#include <exception>

template <typename F> void Hollowmark::Game::ShellUi::Guarded(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::ReportException(e);
    } catch (...) {
        engine::LogException("An action of the shell failed with an unknown error");
    }
}
