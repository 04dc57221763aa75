#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>

namespace Hollowmark {

class ObjectInteraction;

// The slots of a container object, of a creature's inventory or of the player's backpack.
class Container : public GKEBase {
public:
    static constexpr int SlotCount = 40;

    engine::Ref<ObjectInteraction> objInt; // the container object's own component; none for the backpack
    std::array<engine::Ref<ObjectInteraction>, SlotCount> items{};
    int32_t LockObject = 0; // list index of the container's lock, 0 = none
    bool isOpenOnPanel = false;
    engine::Ref<Container> ContainerParent;

    // None for a negative index or one beyond the last slot.
    ObjectInteraction* GetItemAt(int index) const;
    // The index of the last slot; GetCapacity gives it as the weight capacity.
    int16_t MaxCapacity() const { return SlotCount - 1; }
    float GetCapacity() const { return static_cast<float>(SlotCount - 1); }
    int CountItems() const;

    // Into the first empty slot; a full container logs its name followed by " is full".
    bool AddItemToContainer(ObjectInteraction* itemToAdd);
    // False for no object or an index outside the slots.
    bool AddItemToContainer(ObjectInteraction* item, int index);
    // True when the slot held an object.
    bool RemoveItemFromContainer(int index);
    // Empties the first slot that holds the object; false for none or no object.
    bool RemoveItemFromContainer(ObjectInteraction* objectToRemove);

    // The first object, slot by slot, with that item id; a container object in a slot is searched before the
    // next slot.
    ObjectInteraction* findItemOfType(int itemid) const;

    static int GetFreeSlot(const Container& cn);
    static int FindItemInContainer(const Container& cn, const ObjectInteraction* ItemToFind);
    static void removeFromContainer(Container& cn, const ObjectInteraction* objectToRemove);
    // Every object moves to the lowest slots, keeping their order.
    static void SortContainer(Container& cn);
};

} // namespace Hollowmark
