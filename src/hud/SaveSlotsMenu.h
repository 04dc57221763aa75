#pragma once

#include "hud/GuiBase_Draggable.h"

#include <string>
#include <vector>

namespace Hollowmark {

// What a save or restore slot button asks of the menu that made it: the save and restore sequences, and the
// names of the slots the menu listed last ("" for an empty slot). The options menu derives from it.
class SaveSlotsMenu : public GuiBase_Draggable {
public:
    std::vector<std::string> saveNames;

    // Saves into folder SlotNo + 1 (SaveFolder::SaveToSlot), then returns to the game.
    virtual void SaveToSlot(int SlotNo, const std::string& text);
    // Restores folder SlotNo + 1 when the slot was listed with a name, then returns to the game; a slot past
    // the listed ones does nothing.
    virtual void RestoreFromSlot(int SlotNo);
    // Leaves the menu for play; the options menu closes itself here.
    virtual void ReturnToGame() {}
};

} // namespace Hollowmark
