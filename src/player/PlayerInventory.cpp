/*
 * Keeps the equipment slots and the backpack cells, and draws them into the HUD as they are set.
 * Equipment is held here, while the cells are a window onto currentContainer that starts at
 * ContainerOffset and is copied again by Refresh. Begin has to run first, since it finds the
 * player's components and makes the blank picture. SetSlot and setBackPack just store and draw;
 * SetObjectAtSlot, ClearSlot and RemoveItem build on the slots and add the equip or unequip
 * events, which the shoulders do not get. Weight and armour are summed from the slots on each
 * call.
 */
#include "player/PlayerInventory.h"

#include "core/GRLoader.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "objects/Armour.h"
#include "objects/LightSource.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Hollowmark {

bool PlayerInventory::Ready = false;

namespace {
// The constant exists for its initialiser, which hands Statics a callback that puts Ready back to
// false until Begin runs again.
const bool registered = engine::Statics::Register([] { PlayerInventory::Ready = false; });

bool IsBackPackSlot(int slot) {
    return slot >= PlayerInventory::FirstBackPackSlot && slot <= PlayerInventory::LastBackPackSlot;
}
// Both shoulders lie inside the equipment range, so IsEquipmentSlot is true for them as well; this
// test is what keeps equip and unequip events away from them.
bool IsShoulder(int slot) {
    return slot == PlayerInventory::SlotRightShoulder || slot == PlayerInventory::SlotLeftShoulder;
}
// Slots 0 to 10, which are exactly the valid indexes of slots_. Test before the cast to size_t,
// because a negative number would turn into a huge index.
bool IsEquipmentSlot(int slot) {
    return slot >= 0 && slot <= PlayerInventory::SlotLeftRing;
}

// A fully transparent picture: empty slots show nothing.
std::shared_ptr<engine::Texture2D> MakeBlank() {
    auto blank = engine::Texture2D::Create(1, 1);
    blank->SetPixel(0, 0, engine::Color32{0, 0, 0, 0});
    blank->Apply();
    return blank;
}

// Either pointer may be null: without a picture DrawSlot skips the slot, and without a text no
// quantity is shown.
struct SlotWidgets {
    engine::SceneObject* picture = nullptr;
    engine::ui::Text* qty = nullptr;
};

// The HUD's widgets of a slot (the worn-picture slots by the player's sex); none without a HUD.
SlotWidgets Widgets(int slot, bool female) {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return {};
    }
    // Takes the female object first, so each pair below has to be passed in the order female,
    // male.
    auto pick = [female](const GKHUD::Object& f, const GKHUD::Object& m) { return (female ? f : m).get(); };
    switch (slot) {
    case PlayerInventory::SlotHelm:
        return {pick(hud->Helm_f_Slot, hud->Helm_m_Slot), nullptr};
    case PlayerInventory::SlotChest:
        return {pick(hud->Chest_f_Slot, hud->Chest_m_Slot), nullptr};
    case PlayerInventory::SlotLegs:
        return {pick(hud->Legs_f_Slot, hud->Legs_m_Slot), nullptr};
    case PlayerInventory::SlotBoots:
        return {pick(hud->Boots_f_Slot, hud->Boots_m_Slot), nullptr};
    case PlayerInventory::SlotGloves:
        return {pick(hud->Gloves_f_Slot, hud->Gloves_m_Slot), nullptr};
    case PlayerInventory::SlotRightShoulder:
        return {hud->RightShoulder_Slot.get(), hud->RightShoulder_Qty.get()};
    case PlayerInventory::SlotLeftShoulder:
        return {hud->LeftShoulder_Slot.get(), hud->LeftShoulder_Qty.get()};
    case PlayerInventory::SlotRightHand:
        return {hud->RightHand_Slot.get(), hud->RightHand_Qty.get()};
    case PlayerInventory::SlotLeftHand:
        return {hud->LeftHand_Slot.get(), hud->LeftHand_Qty.get()};
    case PlayerInventory::SlotRightRing:
        return {hud->RightRing_Slot.get(), nullptr};
    case PlayerInventory::SlotLeftRing:
        return {hud->LeftRing_Slot.get(), nullptr};
    default:
        break;
    }
    if (IsBackPackSlot(slot)) {
        // Slot 11 gives cell 0 and slot 18 gives cell 7. The picture and quantity arrays are
        // checked separately, so if one is shorter just that widget is null.
        const auto cell = static_cast<size_t>(slot - PlayerInventory::FirstBackPackSlot);
        return {cell < hud->BackPack_Slot.size() ? hud->BackPack_Slot[cell].get() : nullptr,
                cell < hud->Backpack_Slot_Qty.size() ? hud->Backpack_Slot_Qty[cell].get() : nullptr};
    }
    return {};
}

} // namespace

// The object is stored before the HUD is looked at, so the hand is right even without a HUD and
// only the cursor is skipped. An object without an item picture passes a null texture, which is
// not the same as the default icon of an empty hand.
void PlayerInventory::ObjectInHand(ObjectInteraction* value) {
    objectInHand_ = value;
    GKHUD* hud = GKHUD::instance;
    if (!value) {
        if (hud) {
            hud->CursorIcon(hud->CursorIconDefault);
        }
        return;
    }
    value->UpdateAnimation();
    if (hud) {
        const std::shared_ptr<engine::Sprite> picture = value->GetInventoryDisplay();
        hud->CursorIcon(picture ? picture->texture() : nullptr);
    }
}

void PlayerInventory::Begin() {
    // Leaves before any set-up, so Ready keeps its value and the player's components are not
    // looked up.
    if (_RES == GAME_VOLTAN) {
        return;
    }
    // The app's resources hold no slot picture: an empty slot is drawn transparent.
    if (!Blank) {
        Blank = MakeBlank();
    }
    playerGK = sceneObject().GetComponent<GKCharacter>();
    playerContainer = sceneObject().GetComponent<Container>();
    // A container that is already open stays open; the view falls back to the player's own
    // container only when there is none.
    if (!currentContainer) {
        currentContainer = playerContainer;
    }
    // Emptied without drawing, because the Refresh at the end fills the cells from the container
    // and draws them.
    for (auto& cell : _sBackPack) {
        cell.reset();
    }
    // With false the text is written even while the widget is disabled; Refresh passes true and
    // leaves a disabled one alone.
    ShowEncumberance(false);
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->playerBody && playerGK) {
        // The female bodies come five pictures after the male ones: Body 2 is picture 2 for a male
        // character and picture 7 for a female one.
        GRLoader bodies(GRLoader::BODIES_GR);
        ShowPicture(hud->playerBody, Picture(&bodies, playerGK->Body + (playerGK->isFemale ? 5 : 0)));
    }
    // Set before Refresh, so anything called from there already sees Ready as true.
    Ready = true;
    Refresh();
}

// The index is not checked, so callers must pass 0 to 10. No event is fired for the object that
// leaves or the one that arrives; callers do that where it is wanted.
void PlayerInventory::SetSlot(int slotIndex, ObjectInteraction* value) {
    slots_[static_cast<size_t>(slotIndex)] = value;
    DrawSlot(slotIndex);
}

// The player's sex is read at each draw, and the male widgets are used while playerGK is not set.
// When there is no widget the stored object stays as it is and just the drawing is left out.
void PlayerInventory::DrawSlot(int slotIndex) {
    const bool female = playerGK ? playerGK->isFemale : false;
    const SlotWidgets widgets = Widgets(slotIndex, female);
    if (!widgets.picture) {
        return;
    }
    DisplayGameObject(GetObjectAtSlot(slotIndex), widgets.picture, widgets.qty, slotIndex <= SlotGloves);
}

// Label, its Image and qtyDisplay may each be missing, and the rest is still drawn. A worn object
// returns before the quantity, so a text passed along with isEquipped keeps its old content.
void PlayerInventory::DisplayGameObject(ObjectInteraction* obj, engine::SceneObject* Label,
                                        engine::ui::Text* qtyDisplay, bool isEquipped) {
    auto* picture = Label ? Label->GetComponent<engine::ui::Image>() : nullptr;
    if (!obj) {
        if (picture) {
            picture->sprite(nullptr);
            picture->texture(Blank);
        }
        if (qtyDisplay) {
            qtyDisplay->text("");
        }
        return;
    }
    if (isEquipped) {
        if (picture) {
            picture->sprite(obj->GetEquipDisplay());
        }
        return;
    }
    if (picture) {
        picture->sprite(obj->GetInventoryDisplay());
    }
    if (qtyDisplay) {
        const int qty = obj->GetQty();
        // A single object shows no number: a quantity of 1 writes an empty text and 2 writes "2".
        // Writing the empty text also wipes the number of the object shown there before.
        qtyDisplay->text(qty >= 2 ? std::to_string(qty) : "");
    }
}

// The flag is the caller's own variable. Clearing it after the draw makes further calls do nothing
// until the caller sets it again.
void PlayerInventory::DisplayGameObject(ObjectInteraction* obj, engine::SceneObject* Label,
                                        engine::ui::Text* qtyDisplay, bool isEquipped, bool& hasChanged) {
    if (hasChanged) {
        DisplayGameObject(obj, Label, qtyDisplay, isEquipped);
        hasChanged = false;
    }
}

void PlayerInventory::ShowEncumberance(bool onlyWhenEnabled) {
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->Encumberance && (!onlyWhenEnabled || hud->Encumberance->enabled())) {
        hud->Encumberance->text(fmt::format("{}", getEncumberance()));
    }
}

// Setting a slot to the object it already holds only serves to redraw it; no equip event is fired.
// Cell i takes container slot ContainerOffset + i, so with an offset of 4 the cells show slots 4
// to 11. The container decides: a cell changed without writing the container too loses that change
// here.
void PlayerInventory::Refresh() {
    for (int slot = 0; slot <= SlotLeftRing; ++slot) {
        SetSlot(slot, GetObjectAtSlot(slot));
    }
    for (int i = 0; i < BackPackCells; ++i) {
        setBackPack(i, currentContainer ? currentContainer->GetItemAt(ContainerOffset + i) : nullptr);
    }
    ShowEncumberance(true);
    UpdateLightSources();
}

ObjectInteraction* PlayerInventory::GetObjectAtSlot(int slotIndex) const {
    if (IsEquipmentSlot(slotIndex)) {
        return slots_[static_cast<size_t>(slotIndex)].get();
    }
    if (IsBackPackSlot(slotIndex)) {
        return _sBackPack[static_cast<size_t>(slotIndex - FirstBackPackSlot)].get();
    }
    return nullptr;
}

// An object already in an equipment slot gets no unequip event here, so it has to be taken out
// first, as SwapObjects does. The new object is stored before its event is fired because the event
// methods look it up in the slot.
void PlayerInventory::SetObjectAtSlot(int16_t slotIndex, ObjectInteraction* sObject) {
    if (IsEquipmentSlot(slotIndex)) {
        SetSlot(slotIndex, sObject);
        if (!IsShoulder(slotIndex)) {
            EquipItemEvent(slotIndex);
        }
    } else if (IsBackPackSlot(slotIndex)) {
        setBackPack(slotIndex - FirstBackPackSlot, sObject);
        if (currentContainer) {
            // Turns the slot number into a container index: with ContainerOffset 4, slot 13 is
            // cell 2 and container slot 6.
            const int slot = ContainerOffset + slotIndex - FirstBackPackSlot;
            if (sObject) {
                currentContainer->AddItemToContainer(sObject, slot);
            } else {
                currentContainer->RemoveItemFromContainer(slot);
            }
        }
        // After a null object the cell is empty, and the event method then does nothing.
        PutItemAwayEvent(slotIndex);
    }
}

void PlayerInventory::ClearSlot(int16_t slotIndex) {
    if (IsEquipmentSlot(slotIndex)) {
        if (!IsShoulder(slotIndex)) {
            // Must come before the slot is emptied, because UnEquipItemEvent finds the object
            // through the slot.
            UnEquipItemEvent(slotIndex);
        }
        SetSlot(slotIndex, nullptr);
    } else if (IsBackPackSlot(slotIndex)) {
        // The container still holds the object, so a Refresh before the caller has emptied that
        // slot brings it back into view.
        setBackPack(slotIndex - FirstBackPackSlot, nullptr);
    }
}

// The order matters. The old object is removed first, while it can still be found in its slot and
// be given its unequip event; storing the new one first would overwrite it. Only then is the hand
// handed over, and Refresh brings pictures, weight text and light up to date.
void PlayerInventory::SwapObjects(ObjectInteraction* ObjInSlot, int16_t slotIndex, ObjectInteraction* cObjectInHand) {
    RemoveItem(ObjInSlot);
    SetObjectAtSlot(slotIndex, cObjectInHand);
    ObjectInHand(ObjInSlot);
    Refresh();
}

bool PlayerInventory::RemoveItemFromEquipment(ObjectInteraction* ObjectToRemove) {
    if (!ObjectToRemove) {
        return false;
    }
    // Helm, chest, leggings, boots, gloves, the shoulders, the hands, the rings.
    for (int slot = 0; slot <= SlotLeftRing; ++slot) {
        // Compares the object itself and not its item_id, so another item of the same kind stays
        // where it is.
        if (slots_[static_cast<size_t>(slot)].get() == ObjectToRemove) {
            if (!IsShoulder(slot)) {
                UnEquipItemEvent(static_cast<int16_t>(slot));
            }
            SetSlot(slot, nullptr);
            return true;
        }
    }
    return false;
}

bool PlayerInventory::RemoveItem(ObjectInteraction* ObjectToRemove) {
    if (!ObjectToRemove) {
        return false;
    }
    if (RemoveItemFromEquipment(ObjectToRemove)) {
        return true;
    }
    if (playerContainer) {
        const int slot = Container::FindItemInContainer(*playerContainer, ObjectToRemove);
        if (slot >= 0) {
            playerContainer->RemoveItemFromContainer(slot);
            if (slot < BackPackCells) {
                _sBackPack[static_cast<size_t>(slot)].reset();
            }
            return true;
        }
    }
    // The last place searched is the set of objects directly under the world's InventoryMarker.
    // Each one with a Container is asked to give the object up, and the first that does ends the
    // search.
    auto* world = GameWorldController::instance;
    if (world && world->InventoryMarker) {
        for (auto* child : world->InventoryMarker->transform().children()) {
            if (auto* inner = child->sceneObject().GetComponent<Container>();
                inner && inner->RemoveItemFromContainer(ObjectToRemove)) {
                return true;
            }
        }
    }
    return false;
}

// An equipped match wins over one in the backpack, and a container in a slot is tested by its own
// item_id before its contents are searched. The object in hand is not looked at.
ObjectInteraction* PlayerInventory::findObjInteractionByID(int item_id) const {
    for (int slot = 0; slot <= SlotLeftRing; ++slot) {
        ObjectInteraction* obj = slots_[static_cast<size_t>(slot)].get();
        if (!obj) {
            continue;
        }
        if (obj->item_id == item_id) {
            return obj;
        }
        if (obj->GetItemType() == ObjectInteraction::CONTAINER) {
            if (const auto* inner = obj->GetComponent<Container>()) {
                if (ObjectInteraction* found = inner->findItemOfType(item_id)) {
                    return found;
                }
            }
        }
    }
    return playerContainer ? playerContainer->findItemOfType(item_id) : nullptr;
}

// Works on what the slot holds at the time of the call: store the object before this one, but
// empty the slot only after UnEquipItemEvent. An empty slot fires nothing.
void PlayerInventory::EquipItemEvent(int16_t slotNo) {
    if (ObjectInteraction* obj = GetObjectAtSlot(slotNo)) {
        obj->Equip(slotNo);
    }
}

void PlayerInventory::UnEquipItemEvent(int16_t slotNo) {
    if (ObjectInteraction* obj = GetObjectAtSlot(slotNo)) {
        obj->UnEquip(slotNo);
    }
}

void PlayerInventory::PutItemAwayEvent(int16_t slotNo) {
    if (ObjectInteraction* obj = GetObjectAtSlot(slotNo)) {
        obj->PutItemAway(slotNo);
    }
}

// False can also come from LookDescription itself, so it does not prove that the slot is empty.
bool PlayerInventory::GetObjectDescAtSlot(int SlotIndex) {
    ObjectInteraction* obj = GetObjectAtSlot(SlotIndex);
    return obj ? obj->LookDescription() : false;
}

// An index outside 0 to 7 is ignored. Only the view changes; SetObjectAtSlot is the method that
// writes the container as well.
void PlayerInventory::setBackPack(int index, ObjectInteraction* value) {
    if (index < 0 || index >= BackPackCells) {
        return;
    }
    _sBackPack[static_cast<size_t>(index)] = value;
    DrawSlot(FirstBackPackSlot + index);
}

ObjectInteraction* PlayerInventory::getBackPack(int index) const {
    return index >= 0 && index < BackPackCells ? _sBackPack[static_cast<size_t>(index)].get() : nullptr;
}

// The cells are not added, because with the player's own container open their objects are already
// in its weight and would count twice. The object in hand is not counted.
float PlayerInventory::getInventoryWeight() const {
    float weight = 0.0f;
    for (const auto& slot : slots_) {
        if (ObjectInteraction* obj = slot.get()) {
            weight += obj->GetWeight();
        }
    }
    if (playerContainer) {
        weight += playerContainer->GetWeight(0.0f);
    }
    return weight;
}

// With STR 20 the capacity is (20 x 13 + 300) x 0.1 = 56 in GK2 and 40 elsewhere, so a load of 45
// leaves 11 or -5; a negative result means overloaded. Without skills STR counts as 0, which still
// gives 30 in GK2 but 0 elsewhere. The character is looked up here, so this does not depend on
// Begin having set playerGK.
float PlayerInventory::getEncumberance() const {
    const auto* player = sceneObject().GetComponent<GKCharacter>();
    const float strength = player && player->PlayerSkills ? static_cast<float>(player->PlayerSkills->STR) : 0.0f;
    const float capacity = _RES == GAME_GK2 ? (strength * 13.0f + 300.0f) * 0.1f : strength * 2.0f;
    return capacity - getInventoryWeight();
}

// Gives 0 for a number outside 0 to 10, for an empty slot and for an object without an Armour
// component.
int16_t PlayerInventory::getDefenceAtSlot(int slot) const {
    ObjectInteraction* obj = IsEquipmentSlot(slot) ? slots_[static_cast<size_t>(slot)].get() : nullptr;
    Armour* armour = obj ? obj->GetComponent<Armour>() : nullptr;
    return armour ? armour->Protection() : 0;
}

// Relies on the five worn slots being numbered without a gap. Armour in a hand adds nothing here,
// although ApplyArmourDamage may pick it.
int16_t PlayerInventory::ArmourProtection() const {
    int sum = 0;
    for (int slot = SlotHelm; slot <= SlotGloves; ++slot) {
        sum += getDefenceAtSlot(slot);
    }
    return static_cast<int16_t>(sum);
}

void PlayerInventory::UpdateLightSources() {
    if (!lt) {
        lt = sceneObject().GetComponentInChildren<engine::PointLight>(true);
    }
    float brightest = LightSource::MagicBrightness;
    // Covers the shoulders and then the hands, which works because slots 5 to 8 are consecutive.
    // An unlit source still becomes ls but does not raise the brightness: with magic 3, a lit 5
    // and an unlit 8 the result is 5.
    for (int i = 0; i < 4; ++i) {
        ObjectInteraction* obj = GetObjectAtSlot(SlotRightShoulder + i);
        LightGameObjects[static_cast<size_t>(i)] = obj;
        if (obj) {
            if (auto* light = obj->GetComponent<LightSource>()) {
                ls = light;
                if (light->IsOn()) {
                    brightest = std::max(brightest, light->Brightness());
                }
            }
        }
    }
    if (lt) {
        lt->range = brightest + LightSource::BaseBrightness;
    }
    // Judged without BaseBrightness, so a player with no lit source and no magic light counts as
    // dark even though the light keeps its base range.
    if (auto* player = sceneObject().GetComponent<GKCharacter>()) {
        player->LightActive = brightest > 0.0f;
    }
}

void PlayerInventory::ApplyArmourDamage(int16_t armourDamage) {
    // The drawn piece is the one that wears.
    static constexpr std::array<int, 7> Worn{SlotHelm,   SlotChest,     SlotLegs,    SlotBoots,
                                             SlotGloves, SlotRightHand, SlotLeftHand};
    // The array size is the upper bound, so Range has to leave that bound out; 7 would be past the
    // end. Drawing a slot that is empty or holds no armour means that this hit wears nothing.
    const int slot = Worn[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Worn.size())))];
    ObjectInteraction* obj = GetObjectAtSlot(slot);
    Armour* armour = obj ? obj->GetComponent<Armour>() : nullptr;
    if (!armour) {
        return;
    }
    const int16_t durability = armour->getDurability();
    // A piece with a durability above 30 does not wear from hits.
    if (durability > 30) {
        return;
    }
    // Durability absorbs its share first: a damage of 12 against durability 8 wears by 4, and a
    // damage of 5 wears by 0 instead of a negative amount.
    armour->SelfDamage(static_cast<int16_t>(std::max(0, armourDamage - durability)));
    // Read after SelfDamage; the piece stays on as long as some quality is left.
    if (obj->quality > 0) {
        return;
    }
    UnEquipItemEvent(static_cast<int16_t>(slot));
    SetSlot(slot, nullptr);
    // The ruined piece is kept as an object: it goes under the world's marker, if there is one,
    // and to the player's position. The final Refresh is needed because its weight and its slot
    // are gone from the player.
    if (engine::SceneObject* marker = GameWorldController::DynamicObjectMarker()) {
        obj->transform().SetParent(&marker->transform());
    }
    obj->transform().position(transform().position());
    GameWorldController::MoveToWorld(*obj);
    UnFreezeMovement(*obj);
    Refresh();
}

} // namespace Hollowmark
