#include "player/Container.h"

#include "objects/ObjectInteraction.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

ObjectInteraction* Container::GetItemAt(int index) const {
    return index >= 0 && index < SlotCount ? items[static_cast<size_t>(index)].get() : nullptr;
}

int Container::CountItems() const {
    int count = 0;
    for (const auto& item : items) {
        count += item ? 1 : 0;
    }
    return count;
}

bool Container::AddItemToContainer(ObjectInteraction* itemToAdd) {
    const int slot = GetFreeSlot(*this);
    if (slot < 0) {
        engine::Log(sceneObject().name() + " is full");
        return false;
    }
    return AddItemToContainer(itemToAdd, slot);
}

bool Container::AddItemToContainer(ObjectInteraction* item, int index) {
    if (!item || index < 0 || index >= SlotCount) {
        return false;
    }
    items[static_cast<size_t>(index)] = item;
    return true;
}

bool Container::RemoveItemFromContainer(int index) {
    if (index < 0 || index >= SlotCount || !items[static_cast<size_t>(index)]) {
        return false;
    }
    items[static_cast<size_t>(index)].reset();
    return true;
}

bool Container::RemoveItemFromContainer(ObjectInteraction* objectToRemove) {
    const int slot = FindItemInContainer(*this, objectToRemove);
    return slot >= 0 && RemoveItemFromContainer(slot);
}

ObjectInteraction* Container::findItemOfType(int itemid) const {
    for (const auto& slot : items) {
        ObjectInteraction* item = slot.get();
        if (!item) {
            continue;
        }
        if (item->item_id == itemid) {
            return item;
        }
        if (item->GetItemType() == ObjectInteraction::CONTAINER) {
            if (auto* inner = item->sceneObject().GetComponent<Container>(); inner && inner != this) {
                if (ObjectInteraction* found = inner->findItemOfType(itemid)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

int Container::GetFreeSlot(const Container& cn) {
    for (int i = 0; i < SlotCount; ++i) {
        if (!cn.items[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

int Container::FindItemInContainer(const Container& cn, const ObjectInteraction* ItemToFind) {
    if (!ItemToFind) {
        return -1;
    }
    for (int i = 0; i < SlotCount; ++i) {
        if (cn.items[static_cast<size_t>(i)].get() == ItemToFind) {
            return i;
        }
    }
    return -1;
}

void Container::removeFromContainer(Container& cn, const ObjectInteraction* objectToRemove) {
    const int slot = FindItemInContainer(cn, objectToRemove);
    if (slot >= 0) {
        cn.items[static_cast<size_t>(slot)].reset();
    }
}

void Container::SortContainer(Container& cn) {
    size_t next = 0;
    for (size_t i = 0; i < cn.items.size(); ++i) {
        if (cn.items[i]) {
            if (i != next) {
                cn.items[next] = cn.items[i];
                cn.items[i].reset();
            }
            ++next;
        }
    }
}

} // namespace Hollowmark
