/*
 * Lights, burns down and douses the light objects. Whether a light is lit is stored in its item id
 * alone, so SetOn() and SetOff() work by shifting the id, and IsOn() reads it back. use() toggles
 * between the two, Update() wears the quality down while the light burns, and the drop and
 * put-away events douse it. After each change of state the inventory is told to update its light
 * sources, which has to come after the id has changed.
 */
#include "objects/LightSource.h"

#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

float LightSource::BaseBrightness = 16.0f;
float LightSource::MagicBrightness = 0.0f;

namespace {
// Both ranges are static and can be changed from outside, so the reset repeats their starting
// values; keep the two places equal.
const bool registered = engine::Statics::Register([] {
    LightSource::BaseBrightness = 16.0f;
    LightSource::MagicBrightness = 0.0f;
});

using S = StringController;

PlayerInventory* Inventory() {
    GKCharacter* player = ObjectVerbs::Player();
    return player ? player->playerInventory.get() : nullptr;
}
} // namespace

bool LightSource::IsOn() const {
    const int id = item_id();
    return id >= 148 && id <= 151;
}

int LightSource::RowValue(int field) const {
    const GameWorldController* world = GameWorldController::instance;
    // Lit and unlit forms have rows of their own: item 145 reads row 1, its lit form 149 reads row
    // 5.
    const int row = item_id() - 144;
    if (!world || !world->objDat || row < 0 || row >= static_cast<int>(world->objDat->lightSourceStats.size())) {
        return 0;
    }
    const auto& data = world->objDat->lightSourceStats[static_cast<size_t>(row)];
    return field == 0 ? data.brightness : data.duration;
}

float LightSource::Brightness() const {
    return static_cast<float>(RowValue(0)) * 1.5f;
}

int LightSource::Duration() const {
    return RowValue(1);
}

bool LightSource::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    ObjectInteraction* o = objInt();
    if (!o) {
        return true;
    }
    // A lit light can be doused wherever it is, but only a carried one can be lit.
    if (IsOn()) {
        SetOff();
    } else if (o->PickedUp()) {
        SetOn();
    }
    return true;
}

bool LightSource::GetInventorySlotForLightSource(PlayerInventory& pInv, int& invSlot) const {
    // Right shoulder, left shoulder, right hand, left hand.
    const ObjectInteraction* self = objInt();
    // The first pass looks for the light itself. With a single pass, a light already held in slot
    // 8 would be moved to slot 5 whenever that was empty.
    for (int slot = 5; slot <= 8; ++slot) {
        if (self && pInv.GetObjectAtSlot(slot) == self) {
            invSlot = slot;
            return true;
        }
    }
    for (int slot = 5; slot <= 8; ++slot) {
        if (!pInv.GetObjectAtSlot(slot)) {
            invSlot = slot;
            return true;
        }
    }
    return false;
}

void LightSource::SetOn() {
    ObjectInteraction* o = objInt();
    PlayerInventory* pInv = Inventory();
    if (!o || !pInv) {
        return;
    }
    // A light with no quality left is refused before any slot is searched or any record changed.
    if (quality() <= 0) {
        ObjectVerbs::Say(1, S::str_that_light_is_already_used_up_);
        return;
    }
    LightTimer = LightTimerMax;
    int slot = -1;
    if (!GetInventorySlotForLightSource(*pInv, slot)) {
        // The object itself moves into the slot unless it is a real stack. With isquant 1 and no
        // enchantment, a link of 3 splits one light off, while a link of 1 moves the object whole.
        // Links of 512 and more are not treated as counts, and refillable lanterns are never
        // split.
        ObjectVerbs::Say(1, S::str_there_is_no_place_to_put_that_);
    } else if (isquant() != 1 || link() >= 512 || link() < 2 || enchantment() == 1 ||
               o->GetItemType() == ObjectInteraction::REFILLABLE_LANTERN) {
        PutLightSourceInSlot(*pInv, slot);
    } else {
        SplitLightSourceIntoSlot();
    }
    o->RefreshAnim();
    pInv->UpdateLightSources();
}

void LightSource::PutLightSourceInSlot(PlayerInventory& pInv, int invSlot) {
    ObjectInteraction* o = objInt();
    if (!o) {
        return;
    }
    // Taken out of its old place first, as it may already sit in a slot or elsewhere in the
    // inventory and must not be listed twice.
    pInv.RemoveItem(o);
    pInv.SetObjectAtSlot(static_cast<int16_t>(invSlot), o);
    o->inventorySlot = static_cast<int16_t>(invSlot);
    // Lighting is this shift of the id: 145 becomes 149. The object must be unlit here, or the id
    // would leave the range of lights.
    o->item_id += kLitOffset;
    o->InvDisplayIndex = o->item_id;
}

// The lit light is a new record of one unit beside the stack, so the stack and the light never share an entry.
void LightSource::SplitLightSourceIntoSlot() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return;
    }
    engine::SceneObject* parent = transform().parent() ? &transform().parent()->sceneObject() : nullptr;
    ObjectInteraction* single =
        ObjectVerbs::NewObject(o->item_id, o->quality, o->owner, 1, 256, parent, transform().position());
    // The stack is reduced only after the new object exists, so a failed creation costs no light.
    if (!single) {
        return;
    }
    // A stack of 3 drops to 2; the light taken off is the new object.
    link(std::max(link() - 1, 0));
    single->sceneObject().name(ObjectInteraction::UniqueObjectName(*single));
    single->isquant = 1;
    single->enchantment = o->enchantment;
    single->flags = o->flags;
    if (single->objectloaderinfo) {
        single->objectloaderinfo->is_quant = 1;
    }
    if (o->PickedUp()) {
        GameWorldController::MoveToInventory(*single);
    }
    if (auto* light = single->sceneObject().GetComponent<LightSource>()) {
        light->LightTimer = LightTimerMax;
    }
    // The new light is used only after its fields are copied and it has joined the inventory,
    // because use() lights nothing that is not picked up.
    single->Use();
    single->isquant = 1;
}

void LightSource::SetOff() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return;
    }
    // Callers check IsOn() first. 149 goes back to 145, but an unlit 145 would become 141, which
    // is no light at all.
    o->item_id -= kLitOffset;
    o->InvDisplayIndex = o->item_id;
    o->WorldDisplayIndex = o->item_id;
    o->isquant = 1;
    o->RefreshAnim();
    if (PlayerInventory* pInv = Inventory()) {
        pInv->UpdateLightSources();
    }
}

bool LightSource::ActivateByObject(ObjectInteraction* ObjectUsed) {
    // Item 149 is the lit torch. Oil on other lights, and other objects on this one, fall through
    // to the base class.
    if (ObjectUsed && item_id() == 149 && ObjectUsed->GetItemType() == ObjectInteraction::OIL) {
        ObjectVerbs::Say(1, S::str_you_think_it_is_a_bad_idea_to_add_oil_to_the_lit_torch_);
        return true;
    }
    return object_base::ActivateByObject(ObjectUsed);
}

bool LightSource::LookAt() {
    ObjectInteraction* o = objInt();
    if (_RES == GAME_GK1 && (item_id() == 147 || item_id() == 151)) {
        heading(7);
        ObjectVerbs::Say(ObjectVerbs::Str(1, S::str_you_see_) + ObjectVerbs::Str(1, 262));
        return true;
    }
    if (o && StringController::instance) {
        ObjectVerbs::Say(StringController::instance->GetFormattedObjectNameGK(*o, lightStatusText()) +
                         OwnershipString());
    }
    return true;
}

std::string LightSource::lightStatusText() const {
    const int q = quality();
    // 64 stands for the best condition, qualities above 48. A quality of 40 gives string 63, and 0
    // gives string 60.
    int n = 64;
    if (q == 0) {
        n = 60;
    } else if (q >= 1 && q <= 14) {
        n = 61;
    } else if (q >= 15 && q <= 31) {
        n = 62;
    } else if (q >= 32 && q <= 48) {
        n = 63;
    }
    return ObjectVerbs::Str(5, n);
}

bool LightSource::PutItemAwayEvent(int16_t) {
    if (IsOn()) {
        SetOff();
    }
    return true;
}

bool LightSource::DropEvent() {
    // The result tells whether a light was put out, unlike PutItemAwayEvent(), which returns true
    // either way.
    if (!IsOn()) {
        return false;
    }
    SetOff();
    return true;
}

std::string LightSource::UseVerb() {
    return IsOn() ? "douse" : "ignite";
}

void LightSource::Update() {
    object_base::Update();
    const ObjectInteraction* o = objInt();
    // Time counts only for a lit, carried light whose row has a duration; a duration of 0 burns
    // forever.
    if (!o || !IsOn() || !o->PickedUp() || Duration() == 0) {
        return;
    }
    LightTimer -= engine::Time::deltaTime;
    if (LightTimer > 0.0f) {
        return;
    }
    // At 30 seconds a point, a quality of 10 lasts five minutes. The timer restarts from its
    // maximum, so one frame burns at most one point, however long it took.
    quality(static_cast<int16_t>(quality() - 1));
    LightTimer = LightTimerMax;
    if (quality() <= 0) {
        // Quality is held at 0 before dousing, and SetOn() then refuses to light it again.
        quality(0);
        SetOff();
    }
}

} // namespace Hollowmark
