/*
 * Turns pointer events on an inventory cell into moves between the slot, the object in hand and
 * the open container. OnPointerUp and BeginDrag feed ClickEvent, which first serves a readied
 * spell and then picks a handler by Character::InteractionMode. Taking part of a stack spans two
 * calls: AskQuantity pauses the game and points the InputHandler at this slot, and OnSubmitPickup
 * later finishes or cancels with the typed number, QuantityObj holding the stack in between. The
 * hover flag and the temporary name are static, shared by all slots.
 */
#include "hud/InventorySlot.h"

#include "conversation/ConversationVM.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "hud/GKHUD.h"
#include "hud/InputHandler.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

namespace Hollowmark {

bool InventorySlot::Hovering = false;
bool InventorySlot::LookingAt = false;
std::string InventorySlot::TempLookAt;

namespace {
const bool registered = engine::Statics::Register([] {
    InventorySlot::Hovering = false;
    InventorySlot::LookingAt = false;
    InventorySlot::TempLookAt.clear();
});

// Null while there is no player, so callers test the result before touching a slot.
PlayerInventory* Inventory() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->playerInventory.get() : nullptr;
}

ScrollController* Scroll() {
    GKHUD* hud = GKHUD::instance;
    return hud ? hud->MessageScroll.get() : nullptr;
}

void ShowAnswerButtons(bool show) {
    if (GKHUD* hud = GKHUD::instance) {
        GKHUD::EnableDisableControl(hud->ConversationButtonParent, show);
    }
}

void SetEnteringQty(bool value) {
    if (ConversationVM* vm = ConversationVM::instance) {
        vm->EnteringQty = value;
    }
}

void ModeButtonsRefresh() {
    InteractionModeControl::UpdateNow = true;
}
} // namespace

// ---- Pointer events.

void InventorySlot::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    // Only the time is noted here; the release compares it with the current time to tell a long
    // press from a click.
    _itemPressedTime = GameWorldController::Stopwatch.ElapsedSeconds();
}

void InventorySlot::OnPointerUp(engine::ui::PointerEventData& data) {
    // A release after the pointer has left the slot does nothing, so a press can be abandoned by
    // moving away.
    if (WindowDetectGK::IgnoreItemClicking() || !_isPointerInInventorySlot) {
        return;
    }
    // The middle button names the slot's object for a moment.
    if (data.button == 2) {
        TemporaryLookAt();
        return;
    }
    // A long press counts as button 1 whichever button was held, apart from the middle one, which
    // has returned above.
    ClickEvent(EmulateRightMouseBtnClick() ? 1 : data.button);
    if (PlayerInventory* inventory = Inventory()) {
        inventory->Refresh();
    }
}

void InventorySlot::OnBeginDrag(engine::ui::PointerEventData& /*data*/) {
    BeginDrag();
}

void InventorySlot::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    OnHoverEnter();
}

void InventorySlot::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    OnHoverExit();
}

// Dragging an object out of a slot picks it up as a right click does.
void InventorySlot::BeginDrag() {
    // A drag that starts after the long-press time is left to OnPointerUp, which treats the
    // release as a secondary click. With an object already in hand there is nothing to pick up.
    if (WindowDetectGK::IgnoreItemClicking() || !_isPointerInInventorySlot || EmulateRightMouseBtnClick() ||
        CurrentObjectInHand()) {
        return;
    }
    // Outside a conversation the mode is switched first, so that ClickEvent(1) reaches
    // RightClickPickup. In a conversation the mode must stay, as ClickEvent sends the click to
    // ConversationClick by it.
    if (!ConversationVM::InConversation) {
        Character::InteractionMode = Character::InteractionModePickup;
        ModeButtonsRefresh();
    }
    ClickEvent(1);
}

bool InventorySlot::EmulateRightMouseBtnClick() const {
    return GameWorldController::Stopwatch.ElapsedSeconds() - _itemPressedTime >
           Game::InputManager::TimeForEmulateRightMouseBtnClicks;
}

bool InventorySlot::IgnoreInventoryUse() const {
    return WindowDetectGK::IgnoreItemClicking() || !_isPointerInInventorySlot;
}

ObjectInteraction* InventorySlot::GetObjectInSlot() const {
    const PlayerInventory* inventory = Inventory();
    // Null for an empty slot as well as for a missing inventory; callers treat both as empty.
    return inventory ? inventory->GetObjectIntAtSlot(slotIndex) : nullptr;
}

// ---- Clicks.

void InventorySlot::ClickEvent(int pointerID) {
    GKCharacter* player = GKCharacter::Instance;
    // Slots are dead while the player roams or dreams and while the options are open.
    if (!player || player->isRoaming || (Quest::instance && Quest::instance->InDreamWorld) ||
        Character::InteractionMode == Character::InteractionModeOptions) {
        return;
    }
    // A readied spell takes the click whether or not it is an inventory spell, so no item moves
    // while one is pending. ObjectInSlot is reset first to drop the target of an earlier cast, and
    // stays null when the slot is empty.
    if (Magic* magic = player->PlayerMagic.get(); magic && !magic->ReadiedSpell.empty()) {
        magic->ObjectInSlot = nullptr;
        if (magic->InventorySpell) {
            magic->ObjectInSlot = GetObjectInSlot();
            magic->castSpell(sceneObject(), magic->ReadiedSpell, false);
            magic->SpellCost = 0;
            if (WindowDetectGK* window = WindowDetectGK::_instance) {
                window->GKWindowWait(1.0f);
            }
        }
        return;
    }
    const bool right = pointerID == 1;
    switch (Character::InteractionMode) {
    case Character::InteractionModeTalk:
    case Character::InteractionModeLook:
    case Character::InteractionModeAttack:
        // In the talk, look and attack modes the secondary button examines and the primary uses.
        right ? LookFromSlot() : UseFromSlot();
        break;
    case Character::InteractionModePickup:
        right ? RightClickPickup() : LeftClickPickup();
        break;
    case Character::InteractionModeUse:
        // With the context UI on and an empty hand, a secondary click in use mode picks up. The
        // mode changes to pickup only after the attempt, and does so even if nothing was taken, so
        // the next click can put the object down.
        if (right && WindowDetect::ContextUIEnabled && WindowDetect::ContextUIUse && !CurrentObjectInHand()) {
            RightClickPickup();
            Character::InteractionMode = Character::InteractionModePickup;
            ModeButtonsRefresh();
        } else {
            UseFromSlot();
        }
        break;
    case Character::InteractionModeInConversation:
        ConversationClick(!right);
        break;
    default:
        break;
    }
}

// An empty slot clicked with an object in hand takes the object when it accepts it; the hand is not emptied into
// nothing.
void InventorySlot::UseFromSlot() {
    if (ObjectInteraction* object = GetObjectInSlot()) {
        object->Use();
    } else if (ObjectInteraction* hand = CurrentObjectInHand()) {
        PutHandInEmptySlot(*hand);
    }
}

void InventorySlot::LookFromSlot() {
    if (ObjectInteraction* object = GetObjectInSlot()) {
        object->LookDescription();
    }
}

bool InventorySlot::Refuses(const ObjectInteraction& object) const {
    // A HELM slot (73) refuses food (24) but takes an item of type 73; a GeneralItems slot refuses
    // nothing.
    return SlotCategory != GeneralItems && object.GetItemType() != SlotCategory;
}

bool InventorySlot::MergeHand(ObjectInteraction* inSlot, ObjectInteraction& hand) {
    // False tells the caller to go on with its other choices, with the object still in hand.
    if (!inSlot || !hand.IsStackable() || !ObjectInteraction::CanMerge(*inSlot, hand)) {
        return false;
    }
    if (!ObjectInteraction::Merge(*inSlot, hand)) {
        return false;
    }
    // The hand is emptied only once the merge has succeeded; before that the object would be lost
    // on failure.
    CurrentObjectInHand(nullptr);
    if (PlayerInventory* inventory = Inventory()) {
        inventory->Refresh();
    }
    return true;
}

void InventorySlot::PutHandInEmptySlot(ObjectInteraction& hand) {
    PlayerInventory* inventory = Inventory();
    // If the slot's category or the open container's rules refuse the object, it simply stays in
    // hand. The false passed here marks a plain placement; the swaps pass true.
    if (!inventory || Refuses(hand) || !inventory->currentContainer ||
        !Container::TestContainerRules(*inventory->currentContainer, slotIndex, false)) {
        return;
    }
    inventory->SetObjectAtSlot(slotIndex, &hand);
    CurrentObjectInHand(nullptr);
}

void InventorySlot::TakeIntoHand(ObjectInteraction& object) {
    PlayerInventory* inventory = Inventory();
    if (!inventory) {
        return;
    }
    CurrentObjectInHand(&object);
    // Cell 11 is the first backpack cell, and ContainerOffset is how far the container's list is
    // scrolled: with offset 4, slot 13 is container entry 4 + 13 - 11 = 6. Paper-doll slots 0 to
    // 10 have no container entry to remove.
    if (slotIndex > 10 && inventory->currentContainer) {
        inventory->currentContainer->RemoveItemFromContainer(inventory->ContainerOffset + slotIndex - 11);
    }
    inventory->ClearSlot(slotIndex);
}

void InventorySlot::LeftClickPickup() {
    PlayerInventory* inventory = Inventory();
    if (!inventory) {
        return;
    }
    ObjectInteraction* inSlot = GetObjectInSlot();
    ObjectInteraction* hand = CurrentObjectInHand();
    if (hand) {
        // The helm slot doubles as the mouth. Eating is tried before merging or placing; if Eat
        // returns false the click goes on as usual.
        if (SlotCategory == HELM && hand->Eat()) {
            return;
        }
        if (MergeHand(inSlot, *hand)) {
            return;
        }
    }
    if (!inSlot) {
        if (hand) {
            PutHandInEmptySlot(*hand);
        }
        return;
    }
    // Use comes before any move: when it returns true the object has dealt with the click and
    // stays where it is.
    if (inSlot->Use()) {
        return;
    }
    // The use may have changed the hand or the slot.
    hand = CurrentObjectInHand();
    // Both pointers are read again because those taken before Use may be stale.
    inSlot = GetObjectInSlot();
    if (!inSlot) {
        return;
    }
    if (hand) {
        // A swap needs the slot to accept the object in hand; a refusal leaves both objects where
        // they are.
        if (Refuses(*hand) || !inventory->currentContainer ||
            !Container::TestContainerRules(*inventory->currentContainer, slotIndex, true)) {
            return;
        }
        inventory->SwapObjects(inSlot, slotIndex, hand);
        return;
    }
    // A primary click takes a whole stack without asking how many; RightClickPickup is the one
    // that asks.
    TakeIntoHand(*inSlot);
}

void InventorySlot::RightClickPickup() {
    PlayerInventory* inventory = Inventory();
    if (!inventory) {
        return;
    }
    ObjectInteraction* inSlot = GetObjectInSlot();
    ObjectInteraction* hand = CurrentObjectInHand();
    if (hand) {
        // Unlike the primary click, this one ends here whatever Use returns, so food is never
        // placed in or swapped with the helm slot.
        if (SlotCategory == HELM && hand->GetItemType() == kFoodItemType) {
            hand->Use();
            return;
        }
        if (MergeHand(inSlot, *hand)) {
            return;
        }
    }
    if (inSlot && !hand) {
        // Containers are settled before the stack test below, so a bag is taken whole and no
        // quantity is asked.
        if (Container* cn = inSlot->GetComponent<Container>()) {
            if (cn->isOpenOnPanel) {
                return; // a bag shown on the panel stays where it is
            }
            TakeIntoHand(*inSlot);
            return;
        }
    }
    if (!inSlot) {
        if (hand) {
            PutHandInEmptySlot(*hand);
        }
        return;
    }
    if (hand) {
        // With an object in hand, the slot's object gets the first chance to react to it; the swap
        // follows only if Use returns false.
        if (inSlot->Use()) {
            return;
        }
        hand = CurrentObjectInHand();
        inSlot = GetObjectInSlot();
        // Use may have emptied the hand or the slot, and a swap needs both.
        if (!hand || !inSlot || Refuses(*hand) || !inventory->currentContainer ||
            !Container::TestContainerRules(*inventory->currentContainer, slotIndex, true)) {
            return;
        }
        inventory->SwapObjects(inSlot, slotIndex, hand);
        inventory->Refresh();
        return;
    }
    // A single item needs no question and goes straight to the hand.
    if (inSlot->IsStackable() && inSlot->GetQty() > 1) {
        AskQuantity(*inSlot);
        return;
    }
    TakeIntoHand(*inSlot);
}

void InventorySlot::AskQuantity(ObjectInteraction& stack) {
    if (ConversationVM::InConversation) {
        // The answer buttons give way to the text field; OnSubmitPickup shows them again.
        ShowAnswerButtons(false);
        SetEnteringQty(true);
    }
    if (ScrollController* scroll = Scroll()) {
        scroll->Set("Move how many?");
    }
    GKHUD* hud = GKHUD::instance;
    if (engine::ui::InputField* field = hud ? hud->InputControl.get() : nullptr) {
        field->sceneObject().SetActive(true);
        // The whole quantity is offered, so submitting it unchanged takes the full stack.
        field->text(std::to_string(stack.GetQty()));
        if (auto* handler = field->GetComponent<InputHandler>()) {
            // Both values must be set before the player submits: InputHandler::OnSubmit looks up
            // the InventorySlot on this target and, by this mode, passes it a number.
            handler->target = &sceneObject();
            handler->currentInputMode = InputHandler::InputInventoryQty;
        }
        field->contentType = engine::ui::InputField::ContentType::IntegerNumber;
        field->ActivateInputField();
    }
    // The flag also blocks the mode buttons while the question is open. Time stands still until
    // OnSubmitPickup restores it.
    WindowDetect::WaitingForInput = true;
    engine::Time::timeScale = 0.0f;
    QuantityObj = &stack;
}

// The buttons trade places in a conversation: the primary picks up, with the quantity question for
// stacks, and the secondary opens a bag.
void InventorySlot::ConversationClick(bool isLeftClick) {
    if (isLeftClick) {
        RightClickPickup();
        return;
    }
    if (ObjectInteraction* object = GetObjectInSlot()) {
        if (Container* cn = object->GetComponent<Container>()) {
            cn->OpenContainer();
        }
    }
}

// A typed answer below zero cancels as 0 does; so does a split when the level's object list has no free record.
void InventorySlot::OnSubmitPickup(int quant) {
    // The prompt is taken down before the number is looked at, so a cancel or a failed split also
    // closes the field and lifts the input flag.
    GKHUD* hud = GKHUD::instance;
    if (engine::ui::InputField* field = hud ? hud->InputControl.get() : nullptr) {
        field->text("");
        field->sceneObject().SetActive(false);
    }
    WindowDetect::WaitingForInput = false;
    SetEnteringQty(false);
    // Time restarts only outside a conversation; during one it stays stopped.
    if (ConversationVM::InConversation) {
        ShowAnswerButtons(true);
        if (ScrollController* scroll = Scroll()) {
            scroll->Set("");
        }
    } else {
        if (ScrollController* scroll = Scroll()) {
            scroll->Clear();
        }
        engine::Time::timeScale = 1.0f;
    }
    if (quant <= 0) {
        QuantityObj = nullptr;
    }
    // The stack may have gone while the question was open; a null Ref then ends the request.
    ObjectInteraction* stack = QuantityObj.get();
    PlayerInventory* inventory = Inventory();
    if (!stack || !inventory) {
        QuantityObj = nullptr;
        return;
    }
    // Asking for everything or more moves the object itself, so no split leaves an empty stack
    // behind. For 10 items, 10 and 25 both end here.
    if (quant >= stack->GetQty()) {
        TakeIntoHand(*stack);
        QuantityObj = nullptr;
        return;
    }
    GameWorldController* world = GameWorldController::instance;
    ObjectLoader* list = CurrentObjectList();
    engine::SceneObject* marker = world ? world->InventoryMarker.get() : nullptr;
    // The new record copies the stack's id, quality and owner and carries the requested count.
    ObjectLoaderInfo* record =
        list && marker ? ObjectLoader::newObject(stack->item_id, stack->quality, stack->owner, quant, -1) : nullptr;
    if (!record) {
        engine::LogWarning("InventorySlot: the level's object list is full, nothing split off");
        QuantityObj = nullptr;
        return;
    }
    record->is_quant = 1;
    ObjectInteraction* part = ObjectInteraction::CreateNewObject(CurrentTileMap(), *record, list->objInfo, marker,
                                                                 marker->transform().position());
    if (!part) {
        QuantityObj = nullptr;
        return;
    }
    // The count is deducted only now, when the new object exists, so the failures above leave the
    // stack whole. Taking 3 from a link of 10 leaves 7.
    stack->link = static_cast<decltype(stack->link)>(stack->link - quant);
    GameWorldController::MoveToInventory(*part);
    // The new part goes to the hand, while the rest keeps its slot.
    CurrentObjectInHand(part);
    ObjectInteraction::Split(*stack, *part);
    inventory->Refresh();
    QuantityObj = nullptr;
}

// ---- Hover and the temporary name.

void InventorySlot::OnHoverEnter() {
    _isPointerInInventorySlot = true;
    // Set before the HUD test, so hovering is recorded even without a HUD. OnHoverExit clears both
    // flags.
    Hovering = true;
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    // Cleared first so that an empty slot does not keep the hint of the slot before it.
    hud->SetContextText("");
    ObjectInteraction* object = GetObjectInSlot();
    if (!object) {
        return;
    }
    object_base* behaviour = object->behaviour();
    // The description is the first line and the click hints the second. In modes other than
    // pickup, use and look, an empty hand gets no click hint.
    std::string text = behaviour ? behaviour->ContextMenuDesc(object->item_id) : "";
    text += "\n";
    if (!CurrentObjectInHand()) {
        const int mode = Character::InteractionMode;
        if (mode == Character::InteractionModePickup || mode == Character::InteractionModeUse) {
            text += "L-Click to " + object->UseVerb() + " R-Click to " + object->PickupVerb();
        } else if (mode == Character::InteractionModeLook) {
            text += "L-Click to " + object->UseVerb() + " R-Click to " + object->ExamineVerb();
        }
    } else {
        text += "L-Click to " + object->UseObjectOnVerb_Inv();
    }
    hud->SetContextText(text);
}

void InventorySlot::OnHoverExit() {
    _isPointerInInventorySlot = false;
    Hovering = false;
    if (GKHUD* hud = GKHUD::instance) {
        hud->SetContextText("");
    }
}

void InventorySlot::TemporaryLookAt() {
    ObjectInteraction* object = GetObjectInSlot();
    ScrollController* scroll = Scroll();
    // While a name is showing, a second request is ignored; it would save that name as the
    // scroll's text and the original would be lost.
    if (LookingAt || !object || !scroll) {
        return;
    }
    LookingAt = true;
    // The text has to be saved before DirectSet replaces it.
    TempLookAt = scroll->output();
    const StringController* strings = StringController::instance;
    scroll->DirectSet(strings ? strings->GetFormattedObjectNameGK(*object) : "");
    StartRoutine(ShowTemporaryName());
}

engine::Routine InventorySlot::ShowTemporaryName() {
    engine::Time::timeScale = 0.1f;
    co_await engine::WaitForSeconds{0.1f};
    LookingAt = false;
    // The time scale is chosen anew from the conversation state, not restored from a saved value:
    // 0 in a conversation, 1 otherwise.
    engine::Time::timeScale = ConversationVM::InConversation ? 0.0f : 1.0f;
    if (ScrollController* scroll = Scroll()) {
        scroll->DirectSet(TempLookAt);
    }
}

} // namespace Hollowmark
