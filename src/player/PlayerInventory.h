#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class PointLight;
class Texture2D;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;
class Container;
class GKCharacter;
class LightSource;

// The player's paper doll and backpack view: eleven equipment slots, eight backpack cells showing eight
// consecutive slots of the container that is open, and the object in hand.
//
// Slots: 0 helm, 1 chest, 2 legs, 3 boots, 4 gloves, 5 right shoulder, 6 left shoulder, 7 right hand,
// 8 left hand, 9 right ring, 10 left ring, 11 to 18 the backpack cells.
class PlayerInventory : public GKEBase {
public:
    static bool Ready; // Begin has run

    bool JustPickedup = false;
    std::array<engine::Ref<ObjectInteraction>, 8> _sBackPack{};
    engine::Ref<engine::SceneObject> InventoryMarker;
    std::array<engine::Ref<ObjectInteraction>, 4> LightGameObjects{};
    engine::Ref<Container> currentContainer;
    engine::Ref<GKCharacter> playerGK;
    engine::Ref<engine::PointLight> lt; // the player's light, found once among the player's children
    engine::Ref<LightSource> ls;        // the light source examined last
    engine::Ref<Container> playerContainer;
    int16_t ContainerOffset = 0;
    std::shared_ptr<engine::Texture2D> Blank; // picture of an empty slot

    // The object held on the cursor.
    ObjectInteraction* ObjectInHand() const { return objectInHand_.get(); }
    void ObjectInHand(ObjectInteraction* value);

    ObjectInteraction* sHelm() const { return slots_[0].get(); }
    ObjectInteraction* sChest() const { return slots_[1].get(); }
    ObjectInteraction* sLegs() const { return slots_[2].get(); }
    ObjectInteraction* sBoots() const { return slots_[3].get(); }
    ObjectInteraction* sGloves() const { return slots_[4].get(); }
    ObjectInteraction* sRightShoulder() const { return slots_[5].get(); }
    ObjectInteraction* sLeftShoulder() const { return slots_[6].get(); }
    ObjectInteraction* sRightHand() const { return slots_[7].get(); }
    ObjectInteraction* sLeftHand() const { return slots_[8].get(); }
    ObjectInteraction* sRightRing() const { return slots_[9].get(); }
    ObjectInteraction* sLeftRing() const { return slots_[10].get(); }

    // Set-up when a game starts (not for Voltan): the player's container, empty backpack cells, then Ready.
    void Begin();
    // Every slot set to its content again, the backpack cells from the open container, the light range.
    void Refresh();

    // The object in slot 0 to 18; none for another number or an empty slot.
    ObjectInteraction* GetObjectAtSlot(int slotIndex) const;
    ObjectInteraction* GetObjectIntAtSlot(int slotIndex) const { return GetObjectAtSlot(slotIndex); }
    void SetObjectAtSlot(int16_t slotIndex, ObjectInteraction* sObject);
    void ClearSlot(int16_t slotIndex);
    // The object in the slot goes to the hand and the object in hand into the slot.
    void SwapObjects(ObjectInteraction* ObjInSlot, int16_t slotIndex, ObjectInteraction* cObjectInHand);

    // Out of whichever equipment slot, backpack slot or carried container holds it; false when none does.
    bool RemoveItem(ObjectInteraction* ObjectToRemove);
    // Out of the equipment slots only; false when none holds it.
    bool RemoveItemFromEquipment(ObjectInteraction* ObjectToRemove);

    // Light range of the player: BaseBrightness plus the brightest of MagicBrightness and the lit lights in
    // slots 5 to 8.
    void UpdateLightSources();

    // Weight the player can still carry: GK2 (STR x 13 + 300) x 0.1, other games STR x 2, minus the load.
    float getEncumberance() const;
    float getInventoryWeight() const;

private:
    void SetSlot(int slotIndex, ObjectInteraction* value);

    engine::Ref<ObjectInteraction> objectInHand_;
    std::array<engine::Ref<ObjectInteraction>, 11> slots_{};
};

} // namespace Hollowmark
