#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace Hollowmark {
class SaveSlotsMenu;
}

namespace Hollowmark::Game {

// A slot button of the options menu's save or restore page; the menu makes it from a template and gives it its
// slot, counted from 1. Its click is bound to OnSaveButtonClicked.
class MenuButton : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _slotNumberText;
    engine::Ref<SaveSlotsMenu> _optionsMenuControl;
    int _saveSlot = 0;

    // Stores the slot and shows it, stores the menu.
    void Initialize(int saveSlot, SaveSlotsMenu* optionsMenuControl);
    virtual void OnSaveButtonClicked() = 0;
};

} // namespace Hollowmark::Game
