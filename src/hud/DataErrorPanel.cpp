/*
 * Shows data errors in one label with two looks: a strip along the top while play goes on, or a
 * centred box over a backdrop with a way out once Stranded is set. Build creates the parts and
 * hands the label to the HUD as well; Show and Strand then reach the panel through the static
 * instance and do nothing before it exists. Each text change ends in Layout, which derives
 * visibility, place and font from the label's text and Stranded.
 */
#include "hud/DataErrorPanel.h"

#include "hud/GKHUD.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "shell/ShellScene.h"
#include "shell/ShellUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Hollowmark {

namespace ui = Game::ShellUi;

DataErrorPanel* DataErrorPanel::instance = nullptr;

namespace {
constexpr const char* kWayBack = "Press Escape or the button below to choose another game folder.";

// A rectangle whose centre lies (x, y) from its parent's centre, y up; it stays in the middle of any window.
void Centre(engine::SceneObject& object, float x, float y, float width, float height) {
    auto& rect = ui::Place(object, 0, 0, width, height);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot({0.5f, 0.5f});
    rect.anchoredPosition({x, y});
}
} // namespace

void DataErrorPanel::Awake() {
    instance = this;
}

void DataErrorPanel::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so that a newer panel that has already
    // taken over is kept.
    if (instance == this) {
        instance = nullptr;
    }
}

void DataErrorPanel::Show(const std::string& text) {
    DataErrorPanel* panel = instance;
    if (!panel || !panel->Label) {
        return;
    }
    panel->Label->text(panel->Stranded && !text.empty() ? text + "\n\n" + kWayBack : text);
    panel->Layout();
}

void DataErrorPanel::Strand(const std::string& reason) {
    DataErrorPanel* panel = instance;
    if (!panel) {
        return;
    }
    // Has to be set before Show, which reads it to add the way back and, through Layout, to choose
    // the centred look.
    panel->Stranded = true;
    Show(reason);
}

void DataErrorPanel::BackToStartScreen() {
    engine::Log("DataErrorPanel : back to the start screen to choose another game folder");
    // The time scale is static and not part of the scene, so normal speed is set before leaving.
    engine::Time::timeScale = 1.0f;
    if (engine::Engine* engine = engine::Engine::instance()) {
        engine->LoadScene(Game::ShellScene::Index);
    }
}

void DataErrorPanel::Layout() {
    const bool shown = Label && !Label->text().empty();
    sceneObject().SetActive(true);
    if (Backdrop) {
        Backdrop->SetActive(shown && Stranded);
    }
    if (Strip) {
        Strip->SetActive(shown);
        if (Stranded) {
            // The box reaches from 70 below the centre to 150 above it, which keeps it clear of
            // the back button, whose top edge lies 108 below the centre.
            Centre(*Strip, 0, 40, 600, 220);
        } else {
            // Across the top of any window, under the edge.
            auto& rect = ui::Place(*Strip, 0, 0, 0, 40);
            rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect.pivot({0.5f, 1.0f});
            rect.anchoredPosition({0.0f, -4.0f});
            // With the anchors on both side edges the width is relative to the parent: -40 leaves
            // 20 free on either side, so a parent 800 wide gives a strip of 760.
            rect.sizeDelta({-40.0f, 40.0f});
        }
    }
    if (Label) {
        Label->fontSize(Stranded ? ui::kFontSize : 11);
        Label->alignment(Stranded ? engine::ui::TextAnchor::MiddleCenter : engine::ui::TextAnchor::UpperLeft);
    }
}

void DataErrorPanel::Update() {
    // An open shell view keeps Escape for itself; the panel reacts only when there is none.
    if (Stranded && !Game::NavigatorHolder::HasAnyView() && Game::InputManager::EscapeKeyPressed()) {
        BackToStartScreen();
    }
}

DataErrorPanel& DataErrorPanel::Build(engine::Scene& scene, GKHUD& hud) {
    engine::SceneObject& root = Game::ShellScene::ViewsCanvas(scene, "DataErrorPanel");
    root.GetComponent<engine::ui::Canvas>()->sortingOrder(200); // over the shell's screens and the HUD
    auto& panel = root.AddComponent<DataErrorPanel>();

    engine::SceneObject& backdrop = ui::Box(scene, "ErrorBackdrop", root, 0, 0, 800, 600);
    ui::Fill(backdrop, ui::kBackground);
    backdrop.GetComponent<engine::ui::RectTransform>()->Stretch(); // the whole window, whatever its shape
    engine::ui::Button& back = ui::Button(scene, "ErrorBackButton", backdrop, "Back to the start screen", 0, 0, 0, 0);
    Centre(back.sceneObject(), 0, -130, 300, 44);
    back.onClick.Add([] { ui::Guarded([] { BackToStartScreen(); }); });
    backdrop.SetActive(false);

    engine::SceneObject& strip = ui::Box(scene, "ErrorStrip", root, 20, 4, 760, 40);
    // The strip lies over the HUD during play, so it must not catch the pointer.
    ui::Fill(strip, engine::Color(0.0f, 0.0f, 0.0f, 0.75f)).raycastTarget = false;
    engine::ui::Text& label =
        ui::Label(scene, "ErrorText", strip, "", 10, 6, 0, 0, 12, engine::ui::TextAnchor::UpperLeft);
    // The label fills its strip, inside a margin, wherever the strip is placed.
    auto& labelRect = *label.sceneObject().GetComponent<engine::ui::RectTransform>();
    labelRect.pivot({0.5f, 0.5f});
    labelRect.Stretch();
    labelRect.sizeDelta({-16.0f, -6.0f});
    strip.SetActive(false);

    panel.Backdrop = &backdrop;
    panel.Strip = &strip;
    panel.Label = &label;
    panel.BackButton = &back;
    hud.ErrorText = &label;
    return panel;
}

} // namespace Hollowmark
