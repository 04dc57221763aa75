/*
 * Builds the gamepad rebind screen and wires its buttons. Build makes the root, the overlay and
 * one row for each entry of kActions, and gives the rows one shared overlay and message label.
 * OnViewInitialized works on those references: it adds the click handlers, fills in the binding
 * texts and joins the overlay's enable events to the InputManager's rebind listener. Showing or
 * hiding the overlay is thus what tells the input layer that a rebinding starts or ends.
 */
#include "shell/GamepadRebindView.h"

#include "shell/GameobjectEventsProvider.h"
#include "shell/InputManager.h"
#include "shell/Navigator.h"
#include "shell/RebindActionUI.h"
#include "shell/ShellUi.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Hollowmark::Game {

namespace {

// Wanted only for its side effect: the presenter type is registered during static initialization.
const bool registered = Navigator::RegisterPresenter<GamepadRebindViewPresenter>();

struct ActionRow {
    // Must match an action name in InputManager::ActionTable; the label is only what the player
    // reads.
    const char* action;
    const char* label;
};

// The actions with a gamepad binding, in the order of the screen.
constexpr ActionRow kActions[] = {
    {"LeftMouseClick", "Use, attack (left click)"},
    {"RightMouseClick", "Look, describe (right click)"},
    {"Jump", "Jump"},
    {"Escape", "Back, menu"},
    {"CastSpell", "Cast the readied spell"},
    {"TrackSkill", "Track"},
    {"FlyUp", "Fly up"},
    {"FlyDown", "Fly down"},
    {"ToggleMouseLook", "Mouse look on or off"},
    {"F1", "Key F1"},
    {"F2", "Key F2"},
    {"F3", "Key F3"},
    {"F4", "Key F4"},
    {"F5", "Key F5"},
    {"F6", "Key F6"},
};

} // namespace

void GamepadRebindView::OnViewInitialized() {
    engine::Ref<GamepadRebindView> self = this;
    if (_backButton) {
        _backButton->onClick.Add([self] {
            if (self) {
                // Calls the base version directly, so the overlay check in this class's override
                // does not apply to this button.
                self->View::OnBackButtonPressed();
            }
        });
    }
    if (_resetAllButton) {
        _resetAllButton->onClick.Add([self] {
            // The overrides go first, so that the rows then read the bindings left after the
            // reset. This happens even if the view is gone; only the refresh needs it.
            InputManager::ResetAllOverrides();
            if (self) {
                for (RebindActionUI* row : self->sceneObject().GetComponentsInChildren<RebindActionUI>(true)) {
                    row->UpdateBindingDisplay();
                }
            }
        });
    }
    if (_closeOverlayButton) {
        _closeOverlayButton->onClick.Add([self] {
            if (self && self->_rebindOverlay) {
                // Deactivating the overlay makes its events provider raise false, which ends the
                // rebinding for the input layer's subscribers.
                self->_rebindOverlay->SetActive(false);
            }
        });
    }
    for (RebindActionUI* row : sceneObject().GetComponentsInChildren<RebindActionUI>(true)) {
        row->UpdateBindingDisplay(); // shown from the first frame on
    }
    // The input layer hears of rebindings through the overlay's provider: passed on to the scene's own listener
    // where there is one (its subscribers outlive this screen), else the overlay's provider is the listener.
    auto* overlayEvents = _rebindOverlay ? _rebindOverlay->GetComponent<GameobjectEventsProvider>() : nullptr;
    if (InputManager::_instance && overlayEvents) {
        engine::Ref<GameobjectEventsProvider> listener = InputManager::_instance->_keyRebindListener;
        // The second test keeps the overlay's provider from being subscribed to itself, where each
        // event would raise itself again without end. In that case the assignment below changes
        // nothing.
        if (listener && listener.get() != overlayEvents) {
            overlayEvents->OnEnableEvent.Add([listener](bool active) {
                if (listener) {
                    listener->OnEnableEvent.Invoke(active);
                }
            });
        } else {
            InputManager::_instance->_keyRebindListener = overlayEvents;
        }
    }
}

void GamepadRebindView::OnBackButtonPressed() {
    if (_rebindOverlay && _rebindOverlay->activeSelf()) {
        return;
    }
    View::OnBackButtonPressed();
}

engine::SceneObject& GamepadRebindView::Build(engine::Scene& scene, engine::SceneObject* parent) {
    using namespace ShellUi;
    engine::SceneObject& root = Screen(scene, TypeName, parent);
    auto& view = root.AddComponent<GamepadRebindView>();
    view._backButton = &Button(scene, "_backButton", root, "Back", 20, 12, 100, 38);
    Label(scene, "Title", root, "Gamepad buttons", 140, 12, 400, 38, 26).color(kAccent);
    view._resetAllButton = &Button(scene, "_resetAllButton", root, "Reset all", 630, 12, 150, 38);

    // The overlay: made before the rows refer to it, raised above them below.
    engine::SceneObject& overlay = scene.CreateObject("_rebindOverlay", &root);
    overlay.layer(5);
    overlay.AddComponent<engine::ui::RectTransform>().Stretch();
    Fill(overlay, engine::Color{0.0f, 0.0f, 0.0f, 0.8f});
    engine::SceneObject& box = Box(scene, "Box", overlay, 150, 220, 500, 160);
    Fill(box, kPanel);
    auto& message = Label(scene, "Message", box, "Press a gamepad button", 20, 20, 460, 60, 18,
                          engine::ui::TextAnchor::MiddleCenter);
    view._closeOverlayButton = &Button(scene, "_closeOverlayButton", box, "Cancel", 175, 100, 150, 40);
    overlay.AddComponent<GameobjectEventsProvider>();
    view._rebindOverlay = &overlay;

    // The height follows the 15 rows by hand: 15 * 34 + 12 = 522. The first row starts at 8 and
    // the last at 8 + 14 * 34 = 484, ending at 514, which leaves 8 below it. A new row in kActions
    // needs the 15 raised too.
    engine::SceneObject& list = Box(scene, "Actions", root, 110, 62, 580, 15 * 34.0f + 12);
    Fill(list, kPanel);
    float y = 8.0f;
    for (const ActionRow& row : kActions) {
        engine::SceneObject& line = Box(scene, std::string("Rebind ") + row.action, list, 0, y, 580, 30);
        Label(scene, "ActionName", line, row.label, 16, 0, 270, 30, 16);
        // Empty until OnViewInitialized calls the row's UpdateBindingDisplay.
        auto& binding = Label(scene, "Binding", line, "", 290, 0, 160, 30, 16);
        binding.color(kAccent);
        auto& rebind = line.AddComponent<RebindActionUI>();
        rebind.actionName = row.action;
        rebind.displayName = row.label;
        rebind.bindingText = &binding;
        rebind.rebindButton = &Button(scene, "RebindButton", line, "Change", 466, 1, 100, 28);
        rebind.rebindOverlay = &overlay;
        rebind.overlayText = &message;
        y += 34.0f;
    }
    // The list joined the root after the overlay, so without this the rows would lie over it.
    overlay.transform().SetAsLastSibling();
    // Must start hidden: OnBackButtonPressed ignores the back action for as long as the overlay is
    // active.
    overlay.SetActive(false);
    return root;
}

} // namespace Hollowmark::Game
