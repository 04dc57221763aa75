/*
 * Gives keys their behaviour in the inventory: using one puts it in the player's hand, and looking
 * at it tells which key it is by its owner value. UseFromInventory takes the item as a parameter,
 * so other tools can share it.
 */
#include "objects/DoorKey.h"

#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"

namespace Hollowmark {

namespace {

std::string Str(int block, int number) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

} // namespace

bool DoorKey::UseFromInventory(object_base& item, int prompt) {
    ObjectInteraction* self = item.objInt();
    if (!self || !self->PickedUp()) {
        return item.FailMessage();
    }
    ObjectInteraction* hand = GKEBase::CurrentObjectInHand();
    // An item already in hand as `hand` passes this test and is simply taken up again with its
    // prompt.
    if (hand && hand != self) {
        return item.ActivateByObject(hand);
    }
    item.BecomeObjectInHand();
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Clear();
        GKHUD::instance->MessageScroll->Add(Str(1, prompt));
    }
    return true;
}

void DoorKey::Start() {
    KeyId = owner();
}

bool DoorKey::LookAt() {
    StringController* sc = StringController::instance;
    ObjectInteraction* o = objInt();
    if (!sc || !o || !GKHUD::instance || !GKHUD::instance->MessageScroll) {
        return true;
    }
    // A carried key is described by its owner: owner 3 shows string 103 of block 5. One lying in
    // the world gives just its formatted name.
    GKHUD::instance->MessageScroll->Add(o->PickedUp() ? sc->GetString(5, owner() + 100)
                                                      : sc->GetFormattedObjectNameGK(*o));
    return true;
}

bool DoorKey::use() {
    return UseFromInventory(*this, 7);
}

} // namespace Hollowmark
