/*
 * Runs a slot's save or restore, then closes the menu through the virtual ReturnToGame; a refused
 * restore leaves the menu open, because the return comes first.
 */
#include "hud/SaveSlotsMenu.h"

#include "player/SaveFolder.h"

namespace Hollowmark {

void SaveSlotsMenu::SaveToSlot(int SlotNo, const std::string& text) {
    SaveFolder::SaveToSlot(SlotNo, text);
    ReturnToGame();
}

void SaveSlotsMenu::RestoreFromSlot(int SlotNo) {
    if (SlotNo < 0 || SlotNo >= static_cast<int>(saveNames.size()) || saveNames[static_cast<size_t>(SlotNo)].empty()) {
        return;
    }
    SaveFolder::RestoreFromSlot(SlotNo, saveNames[static_cast<size_t>(SlotNo)]);
    ReturnToGame();
}

} // namespace Hollowmark
