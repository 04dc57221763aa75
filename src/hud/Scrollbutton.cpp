/*
 * Turns clicks on the HUD's scroll arrows into scroll positions for the statistics and inventory
 * panels. Each panel's position is static, so all arrows of one panel move the same value. A click
 * changes only the number; the next Update notices the change and hands it to the panel.
 */
#include "hud/Scrollbutton.h"

#include "hud/StatsDisplay.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"

#include "engine/core/Statics.h"

#include <algorithm>

namespace Hollowmark {

int ScrollButtonStatsDisplay::ScrollValue = 0;
int16_t ScrollButtonInventory::ScrollValue = 0;

namespace {
const bool registered = engine::Statics::Register([] {
    ScrollButtonStatsDisplay::ScrollValue = 0;
    ScrollButtonInventory::ScrollValue = 0;
});

PlayerInventory* Inventory() {
    return GKCharacter::Instance ? GKCharacter::Instance->playerInventory.get() : nullptr;
}
} // namespace

void ScrollButtonStatsDisplay::OnClick() {
    ScrollValue = std::max(std::min(ScrollValue + stepSize, MaxScrollValue), MinScrollValue);
}

void ScrollButtonStatsDisplay::Update() {
    GuiBase::Update();
    // PreviousValue belongs to one arrow and starts at -1, so its first Update already passes the
    // position on.
    if (ScrollValue != PreviousValue) {
        PreviousValue = ScrollValue;
        StatsDisplay::Offset = ScrollValue;
        StatsDisplay::UpdateNow = true;
    }
}

void ScrollButtonInventory::OnClick() {
    int value = ScrollValue + stepSize;
    const PlayerInventory* inventory = Inventory();
    const int items = inventory && inventory->currentContainer ? inventory->currentContainer->CountItems() : 0;
    // The last start is worked out at each click from the full rows of four: 18 items give 18 / 4
    // * 4 - 4 = 12. An empty or absent container gives -4, raised to 8.
    MaxScrollValue = static_cast<int16_t>(std::max(8, items / 4 * 4 - 4));
    value = std::max(std::min(value, static_cast<int>(MaxScrollValue)), static_cast<int>(MinScrollValue));
    ScrollValue = static_cast<int16_t>(value);
}

void ScrollButtonInventory::Update() {
    GuiBase::Update();
    if (ScrollValue != previousScrollValue) {
        previousScrollValue = ScrollValue;
        if (PlayerInventory* inventory = Inventory()) {
            inventory->ContainerOffset = ScrollValue;
            inventory->Refresh();
        }
    }
}

} // namespace Hollowmark
