#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class PointLight;
class Sprite;
class Texture2D;
namespace ui {
class Text;
}
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;
class Container;
class GKCharacter;
class LightSource;

// The player's paper doll and backpack view: eleven equipment slots, eight backpack cells showing eight
// consecutive slots of the container that is open, and the object in hand. Every change of a slot goes through
// here so that the HUD's slot pictures and the objects' equip events follow.
//
// Slots: 0 helm, 1 chest, 2 legs, 3 boots, 4 gloves, 5 right shoulder, 6 left shoulder, 7 right hand,
// 8 left hand, 9 right ring, 10 left ring, 11 to 18 the backpack cells.
class PlayerInventory : public GKEBase {
public:
    static constexpr int SlotHelm = 0, SlotChest = 1, SlotLegs = 2, SlotBoots = 3, SlotGloves = 4,
                         SlotRightShoulder = 5, SlotLeftShoulder = 6, SlotRightHand = 7, SlotLeftHand = 8,
                         SlotRightRing = 9, SlotLeftRing = 10;
    static constexpr int FirstBackPackSlot = 11, LastBackPackSlot = 18, BackPackCells = 8;

    static bool Ready; // Begin has run

    bool JustPickedup = false;
    std::array<engine::Ref<ObjectInteraction>, BackPackCells> _sBackPack{};
    engine::Ref<engine::SceneObject> InventoryMarker;
    std::array<engine::Ref<ObjectInteraction>, 4> LightGameObjects{};
    engine::Ref<Container> currentContainer;
    engine::Ref<GKCharacter> playerGK;
    std::shared_ptr<engine::Texture2D> Blank; // picture of an empty slot
    engine::Ref<engine::PointLight> lt;       // the player's light, found once among the player's children
    engine::Ref<LightSource> ls;              // the light source examined last
    engine::Ref<Container> playerContainer;
    int16_t ContainerOffset = 0;

    // The object held on the cursor. Setting it changes the cursor: the default icon for none, else the object's
    // item picture.
    ObjectInteraction* ObjectInHand() const { return objectInHand_.get(); }
    void ObjectInHand(ObjectInteraction* value);

    // The equipment slots; each setter stores the object and redraws its slot at once.
    ObjectInteraction* sHelm() const { return slots_[SlotHelm].get(); }
    ObjectInteraction* sChest() const { return slots_[SlotChest].get(); }
    ObjectInteraction* sLegs() const { return slots_[SlotLegs].get(); }
    ObjectInteraction* sBoots() const { return slots_[SlotBoots].get(); }
    ObjectInteraction* sGloves() const { return slots_[SlotGloves].get(); }
    ObjectInteraction* sLeftHand() const { return slots_[SlotLeftHand].get(); }
    ObjectInteraction* sRightHand() const { return slots_[SlotRightHand].get(); }
    ObjectInteraction* sLeftRing() const { return slots_[SlotLeftRing].get(); }
    ObjectInteraction* sRightRing() const { return slots_[SlotRightRing].get(); }
    ObjectInteraction* sLeftShoulder() const { return slots_[SlotLeftShoulder].get(); }
    ObjectInteraction* sRightShoulder() const { return slots_[SlotRightShoulder].get(); }
    void sHelm(ObjectInteraction* value) { SetSlot(SlotHelm, value); }
    void sChest(ObjectInteraction* value) { SetSlot(SlotChest, value); }
    void sLegs(ObjectInteraction* value) { SetSlot(SlotLegs, value); }
    void sBoots(ObjectInteraction* value) { SetSlot(SlotBoots, value); }
    void sGloves(ObjectInteraction* value) { SetSlot(SlotGloves, value); }
    void sLeftHand(ObjectInteraction* value) { SetSlot(SlotLeftHand, value); }
    void sRightHand(ObjectInteraction* value) { SetSlot(SlotRightHand, value); }
    void sLeftRing(ObjectInteraction* value) { SetSlot(SlotLeftRing, value); }
    void sRightRing(ObjectInteraction* value) { SetSlot(SlotRightRing, value); }
    void sLeftShoulder(ObjectInteraction* value) { SetSlot(SlotLeftShoulder, value); }
    void sRightShoulder(ObjectInteraction* value) { SetSlot(SlotRightShoulder, value); }

    // Set-up when a game starts (not for Voltan): the blank picture, the player's container, empty backpack
    // cells, the encumbrance text and the body picture, then Ready and Refresh.
    void Begin();
    // Every slot drawn again, the backpack cells from the open container, the encumbrance text, the light range.
    void Refresh();

    // The object in slot 0 to 18; none for another number or an empty slot.
    ObjectInteraction* GetObjectAtSlot(int slotIndex) const;
    ObjectInteraction* GetObjectIntAtSlot(int slotIndex) const { return GetObjectAtSlot(slotIndex); }
    // Slots 0-4 and 7-10 fire the equip event, 5 and 6 none, 11-18 write the open container too and fire the
    // put-away event.
    void SetObjectAtSlot(int16_t slotIndex, ObjectInteraction* sObject);
    // Slots 0-4 and 7-10 fire the unequip event first; 11-18 empty only the cell (the caller empties the container).
    void ClearSlot(int16_t slotIndex);
    // The object in the slot goes to the hand and the object in hand into the slot.
    void SwapObjects(ObjectInteraction* ObjInSlot, int16_t slotIndex, ObjectInteraction* cObjectInHand);

    // Out of the equipment slots, else the backpack, else a carried container; false when none holds it.
    bool RemoveItem(ObjectInteraction* ObjectToRemove);
    // Out of the equipment slots only; false when none holds it.
    bool RemoveItemFromEquipment(ObjectInteraction* ObjectToRemove);
    // The equipment slots in order (containers there searched inside), then the backpack.
    ObjectInteraction* findObjInteractionByID(int item_id) const;

    void EquipItemEvent(int16_t slotNo);
    void UnEquipItemEvent(int16_t slotNo);
    void PutItemAwayEvent(int16_t slotNo);
    // The look description of the object in the slot; false when the slot is empty.
    bool GetObjectDescAtSlot(int SlotIndex);

    // Backpack cell 0 to 7 (slot 11 + index); the setter redraws the cell.
    void setBackPack(int index, ObjectInteraction* value);
    ObjectInteraction* getBackPack(int index) const;

    // The weight of the equipment slots and of every slot of the player's backpack.
    float getInventoryWeight() const;
    // Weight the player can still carry: GK2 (STR x 13 + 300) x 0.1, other games STR x 2, minus the load.
    float getEncumberance() const;

    // The protection of the armour in slots 0 to 4.
    int16_t ArmourProtection() const;
    int16_t getDefenceAtSlot(int slot) const;

    // Light range of the player: BaseBrightness plus the brightest of MagicBrightness and the lit lights in
    // slots 5 to 8.
    void UpdateLightSources();

    // Wear from a hit on one armour piece drawn from the worn slots (0-4, 7, 8); a destroyed piece drops.
    void ApplyArmourDamage(int16_t armourDamage);

    // Draws an object into a slot picture: blank when empty; the worn picture for slots 0-4, the item picture
    // and its quantity (2 or more) otherwise.
    void DisplayGameObject(ObjectInteraction* obj, engine::SceneObject* Label, engine::ui::Text* qtyDisplay,
                           bool isEquipped);
    // Draws only when `hasChanged` is set, and clears it.
    void DisplayGameObject(ObjectInteraction* obj, engine::SceneObject* Label, engine::ui::Text* qtyDisplay,
                           bool isEquipped, bool& hasChanged);

private:
    void SetSlot(int slotIndex, ObjectInteraction* value);
    void DrawSlot(int slotIndex);
    void ShowEncumberance(bool onlyWhenEnabled);

    engine::Ref<ObjectInteraction> objectInHand_;
    std::array<engine::Ref<ObjectInteraction>, 11> slots_{};
};

} // namespace Hollowmark
