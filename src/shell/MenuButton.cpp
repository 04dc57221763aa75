/*
 * Runs the save and restore slot buttons. A save click opens a name prompt, and the submitted text
 * goes on to the menu's SaveToSlot; a restore click calls RestoreFromSlot at once. The prompt is
 * shared HUD state: the InputControl field, its InputHandler's target and mode, and
 * WindowDetect::WaitingForInput. OnSaveButtonClicked sets these up, and both OnTextSumbit and
 * CancelPrompt hide the field and drop the waiting flag. Initialize has to come first, since the
 * handlers use the slot and menu it stores.
 */
#include "shell/MenuButton.h"

#include "hud/GKHUD.h"
#include "hud/InputHandler.h"
#include "hud/SaveSlotsMenu.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "player/SaveGame.h"
#include "shell/RestoreSaveMenuButton.h"
#include "shell/SaveMenuButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Hollowmark::Game {

namespace {
// Null when the HUD, its input field or the handler component is absent, so callers test the
// result.
InputHandler* PromptHandler() {
    GKHUD* hud = GKHUD::instance;
    return hud && hud->InputControl ? hud->InputControl->sceneObject().GetComponent<InputHandler>() : nullptr;
}
} // namespace

void MenuButton::Initialize(int saveSlot, SaveSlotsMenu* optionsMenuControl) {
    _saveSlot = saveSlot;
    if (_slotNumberText) {
        _slotNumberText->text(std::to_string(saveSlot));
    }
    _optionsMenuControl = optionsMenuControl;
}

void SaveMenuButton::OnSaveButtonClicked() {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    if (hud->MessageScroll) {
        hud->MessageScroll->Set("Set save game name.");
    }
    if (engine::ui::InputField* field = hud->InputControl.get()) {
        field->text(SaveGame::SaveGameName(_saveSlot));
        field->sceneObject().SetActive(true);
    }
    if (InputHandler* handler = PromptHandler()) {
        handler->target = &sceneObject();
        handler->currentInputMode = InputHandler::SaveGame;
    }
    WindowDetect::WaitingForInput = true;
}

void SaveMenuButton::OnTextSumbit(const std::string& text) {
    WindowDetect::WaitingForInput = false;
    if (GKHUD* hud = GKHUD::instance; hud && hud->InputControl) {
        hud->InputControl->sceneObject().SetActive(false);
    }
    if (_optionsMenuControl) {
        // Buttons count slots from 1 and the menu call from 0: button 1 saves to index 0.
        _optionsMenuControl->SaveToSlot(_saveSlot - 1, text);
    }
}

void SaveMenuButton::CancelPrompt() {
    InputHandler* handler = PromptHandler();
    // The field is shared, so a prompt in another mode is left open and untouched.
    if (!handler || handler->currentInputMode != InputHandler::SaveGame) {
        return;
    }
    handler->currentInputMode = InputHandler::InputNone;
    handler->target.reset();
    if (GKHUD::instance && GKHUD::instance->InputControl) {
        GKHUD::instance->InputControl->text("");
        GKHUD::instance->InputControl->sceneObject().SetActive(false);
    }
    WindowDetect::WaitingForInput = false;
}

void RestoreSaveMenuButton::OnSaveButtonClicked() {
    if (_optionsMenuControl) {
        _optionsMenuControl->RestoreFromSlot(_saveSlot - 1);
    }
}

} // namespace Hollowmark::Game
