/*
 * Handles taps on the panel of an opened container: an empty hand closes the shown container back
 * to its parent, and an object in hand goes up into that parent. OnPointerClick leads to OnClick,
 * which works on the currentContainer held by PlayerInventory, so the panel keeps no record of its
 * own. A close resets the scroll position, switches currentContainer, clears the open flags and
 * then redraws picture, arrows and slots from the parent.
 */
#include "player/ContainerOpened.h"

#include "core/GRLoader.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/Scrollbutton.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

namespace {
PlayerInventory* Inventory() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->playerInventory.get() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    GKHUD::EnableDisableControl(object, on);
}
} // namespace

ContainerOpened::ContainerOpened() = default;
ContainerOpened::~ContainerOpened() = default;

void ContainerOpened::Start() {
    GuiBase_Draggable::Start();
    inventoryArt_ = std::make_unique<GRLoader>(GRLoader::INV_GR);
    if (BackpackBg) {
        ShowPicture(BackpackBg->GetComponent<engine::ui::Image>(), Picture(inventoryArt_.get(), 6));
    }
}

void ContainerOpened::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

// Clears this container's flag, then recurses into each slot whose object has a Container
// component; empty slots and plain objects are skipped.
void ContainerOpened::CloseChildContainer(Container& ClosingParent) {
    ClosingParent.isOpenOnPanel = false;
    for (const auto& item : ClosingParent.items) {
        if (Container* inner = item ? item->GetComponent<Container>() : nullptr) {
            CloseChildContainer(*inner);
        }
    }
}

void ContainerOpened::OnClick() {
    if (Dragging || WindowDetectGK::IgnoreItemClicking()) {
        return;
    }
    PlayerInventory* inventory = Inventory();
    if (!inventory) {
        return;
    }
    Container* shown = inventory->currentContainer.get();
    // With the backpack itself on show there is nothing to close, so the object in hand is not
    // looked at either.
    if (!shown || shown == inventory->playerContainer.get()) {
        inventory->ContainerOffset = 0;
        Show(BackpackBg, false);
        return;
    }
    ObjectInteraction* hand = CurrentObjectInHand();
    if (!hand) {
        ScrollButtonInventory::ScrollValue = 0;
        inventory->ContainerOffset = 0;
        Container* parent = shown->ContainerParent.get();
        // The player's own container stands in for a missing parent link. It can be null itself,
        // hence the further tests of parent below.
        if (!parent) {
            parent = inventory->playerContainer.get();
        }
        inventory->currentContainer = parent;
        CloseChildContainer(*shown);
        const bool backpack = !parent || parent == inventory->playerContainer.get();
        auto* picture = GetComponent<engine::ui::Image>();
        if (backpack) {
            ShowPicture(picture, inventory->Blank);
            Show(BackpackBg, false);
        } else {
            ObjectInteraction* object = parent->objInt.get();
            const auto sprite = object ? object->GetEquipDisplay() : nullptr;
            ShowPicture(picture, sprite ? sprite->texture() : nullptr);
            Show(BackpackBg, true);
        }
        const bool arrows = !backpack && parent->CountItems() > 7;
        Show(InvUp, arrows);
        Show(InvDown, arrows);
        // Inventory slots 11 to 18 take the parent's items 0 to 7, so item 3 lands in slot 14.
        // This matches the ContainerOffset of 0 set above.
        for (int i = 0; i < 8; ++i) {
            inventory->SetObjectAtSlot(static_cast<int16_t>(11 + i), parent ? parent->GetItemAt(i) : nullptr);
        }
        return;
    }
    if (Character::InteractionMode != Character::InteractionModePickup) {
        return;
    }
    Container* parent = shown->ContainerParent.get();
    if (!parent || !Container::TestContainerRules(*parent, 11, false)) {
        return;
    }
    const bool added =
        hand->IsStackable() ? parent->AddItemMergedItemToContainer(hand) : parent->AddItemToContainer(hand);
    // The hand is emptied only once the parent has taken the object; after a refusal the player
    // still holds it.
    if (added) {
        CurrentObjectInHand(nullptr);
    }
}

} // namespace Hollowmark
