#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {
class Transform;
}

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
    // The first like stack absorbs the item; otherwise as AddItemToContainer.
    bool AddItemMergedItemToContainer(ObjectInteraction* itemToAdd);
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

    // Shown in the backpack view (the first opening records the container shown until then as the parent).
    void OpenContainer();
    // May the object in hand go into cn through inventory slot SlotIndex (a swap frees a slot). Only a free slot
    // and a container going into itself are checked yet.
    static bool TestContainerRules(Container& cn, int SlotIndex, bool Swapping);
    // Pick-up triggers inside are not fired yet.
    static void SetPickedUpFlag(Container& cn, bool NewValue);
    // Every object inside (nested too) goes under Parent.
    static void SetItemsParent(Container& cn, engine::Transform* Parent);
    static void SetItemsPosition(Container& cn, const glm::vec3& Position);
};

} // namespace Hollowmark
