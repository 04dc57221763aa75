#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;
class ObjectLoaderInfo;

// The slots of a container object, of a creature's inventory or of the player's backpack. A container object
// fills itself from its record's link/next chain when it starts; it decides what it accepts and how much weight
// it takes, opens into the backpack view when carried, and spills onto its tile when it lies in the level.
class Container : public GKEBase {
public:
    // Slots of a container made without a count (barrels, chests, creatures, the player's backpack).
    static constexpr int SlotCount = 40;

    engine::Ref<ObjectInteraction> objInt; // the object's own component, looked up on first use; none for a backpack
    std::vector<engine::Ref<ObjectInteraction>> items = std::vector<engine::Ref<ObjectInteraction>>(SlotCount);
    int32_t LockObject = 0; // list index of the container's lock, 0 = none
    bool isOpenOnPanel = false;
    engine::Ref<Container> ContainerParent;

    // The object factory gives small containers their own count (capacity + 1); existing contents that no longer
    // fit are dropped from the slots.
    void SetSlotCount(int count);
    // The component of the container object; none for the player's backpack.
    ObjectInteraction* ObjInt();

    // None for a negative index or one beyond the last slot.
    ObjectInteraction* GetItemAt(int index) const;
    // The index of the last slot; GetCapacity gives the same number as the weight capacity.
    int16_t MaxCapacity() const { return static_cast<int16_t>(items.size()) - 1; }
    float GetCapacity() const { return static_cast<float>(MaxCapacity()); }
    int CountItems() const;

    // Into the first empty slot; a full container logs its name followed by " is full".
    bool AddItemToContainer(ObjectInteraction* itemToAdd);
    // False for no object or an index outside the slots.
    bool AddItemToContainer(ObjectInteraction* item, int index);
    // The first like stack absorbs the item (its scene object goes); otherwise as AddItemToContainer.
    bool AddItemMergedItemToContainer(ObjectInteraction* itemToAdd);
    // True when the slot held an object.
    bool RemoveItemFromContainer(int index);
    // Empties the first slot that holds the object; false for none or no object.
    bool RemoveItemFromContainer(ObjectInteraction* objectToRemove);

    // Depth first in slot order: a container object (item type 19) in a slot is searched before the next slot.
    ObjectInteraction* findItemOfType(int itemid) const;
    ObjectInteraction* findItemOfCategory(int Category) const;

    // The given weight plus the weight of every object inside (nested containers count their contents).
    float GetWeight(float containerObjWeight) const;
    // What the behaviour on this scene object reports as its weight (a container object includes its contents).
    float GetBaseWeight();
    // 999 for the player's backpack; otherwise GetCapacity() - 2 x (the container's weight with its contents).
    float GetFreeCapacity();
    // The acceptance mask: -1 (all) for the player's backpack, else the container table's objectsMask.
    int ObjectsAccepted();

    // The container object is used: opened with an empty hand, otherwise the object in hand is put in.
    bool use();
    // Shown in the backpack view when carried; spilled onto its tile when it lies in the level.
    void OpenContainer();
    // Every object drops onto the container's tile; triggers inside fire and stay.
    void SpillContents();
    // The open form's picture for the six closed-bag ids, the container's own picture otherwise.
    std::shared_ptr<engine::Sprite> GetContainerEquipDisplay();
    // The event goes to the behaviour of every object inside; true.
    bool DropEvent();
    bool PickupEvent();

    static int GetFreeSlot(const Container& cn);
    static int FindItemInContainer(const Container& cn, const ObjectInteraction* ItemToFind);
    static void removeFromContainer(Container& cn, const ObjectInteraction* objectToRemove);
    // May the object in hand go into cn through inventory slot SlotIndex (a swap frees a slot); refusals tell the
    // player why in the message scroll.
    static bool TestContainerRules(Container& cn, int SlotIndex, bool Swapping);
    // Every object moves to the lowest slots, keeping their order.
    static void SortContainer(Container& cn);
    // From the record's chain: a lock at its head is the container's lock, every other object goes in.
    static void PopulateContainer(Container& cn, ObjectInteraction& objInt, std::vector<ObjectLoaderInfo>& objList);
    // Pick-up triggers inside (nested too) fire with cn as source and leave their container.
    static void SetPickedUpFlag(Container& cn, bool NewValue);
    // Every object inside (nested too) goes under Parent, and to the world or the inventory with it.
    static void SetItemsParent(Container& cn, engine::Transform* Parent);
    static void SetItemsPosition(Container& cn, const glm::vec3& Position);

    void Start() override;

private:
    bool IsPlayerBackpack() const;
};

} // namespace Hollowmark
