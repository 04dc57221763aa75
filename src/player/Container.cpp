#include "player/Container.h"

#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"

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

bool Container::AddItemMergedItemToContainer(ObjectInteraction* itemToAdd) {
    if (!itemToAdd) {
        return false;
    }
    for (const auto& slot : items) {
        ObjectInteraction* item = slot.get();
        if (item && item != itemToAdd && ObjectInteraction::CanMerge(*item, *itemToAdd) &&
            ObjectInteraction::Merge(*item, *itemToAdd)) {
            return true;
        }
    }
    return AddItemToContainer(itemToAdd);
}

void Container::OpenContainer() {
    GKCharacter* player = GKCharacter::Instance;
    PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
    if (!inventory) {
        return;
    }
    if (!isOpenOnPanel) {
        isOpenOnPanel = true;
        ContainerParent = inventory->currentContainer;
    }
    inventory->currentContainer = this;
    inventory->ContainerOffset = 0;
    for (int i = 0; i < 8; ++i) {
        inventory->SetObjectAtSlot(static_cast<int16_t>(11 + i), GetItemAt(i));
    }
}

bool Container::TestContainerRules(Container& cn, int SlotIndex, bool Swapping) {
    ObjectInteraction* hand = CurrentObjectInHand();
    if (!hand || SlotIndex < 11) {
        return true;
    }
    if (hand->GetComponent<Container>() == &cn) {
        return false;
    }
    return Swapping || GetFreeSlot(cn) >= 0;
}

void Container::SetPickedUpFlag(Container& /*cn*/, bool /*NewValue*/) {}

void Container::SetItemsParent(Container& cn, engine::Transform* Parent) {
    for (const auto& slot : cn.items) {
        if (ObjectInteraction* item = slot.get()) {
            item->transform().SetParent(Parent);
            if (Container* inner = item->GetComponent<Container>()) {
                SetItemsParent(*inner, Parent);
            }
        }
    }
}

void Container::SetItemsPosition(Container& cn, const glm::vec3& Position) {
    for (const auto& slot : cn.items) {
        if (ObjectInteraction* item = slot.get()) {
            item->transform().position(Position);
            if (Container* inner = item->GetComponent<Container>()) {
                SetItemsPosition(*inner, Position);
            }
        }
    }
}

} // namespace Hollowmark
