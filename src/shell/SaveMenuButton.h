#pragma once

#include "shell/MenuButton.h"

#include <string>

namespace Hollowmark::Game {

// Asks for the save's name in the HUD's typed-input box, pre-filled with the default name, and saves when the
// name is submitted.
class SaveMenuButton : public MenuButton {
public:
    // Opens the name prompt.
    void OnSaveButtonClicked() override;
    // The typed name (input mode 5): the prompt closes, then the save into this button's slot.
    virtual void OnTextSumbit(const std::string& text);
    // Closes an open save-name prompt without saving (the menu closing).
    static void CancelPrompt();
};

} // namespace Hollowmark::Game
