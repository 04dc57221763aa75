#include "player/PlayerInventory.h"

#include "objects/LightSource.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

bool PlayerInventory::Ready = false;

namespace {
const bool registered = engine::Statics::Register([] { PlayerInventory::Ready = false; });
} // namespace

// The cursor does not follow the object in hand yet.
void PlayerInventory::ObjectInHand(ObjectInteraction* value) {
    objectInHand_ = value;
}

void PlayerInventory::Begin() {
    if (_RES == GAME_VOLTAN) {
        return;
    }
    // The blank slot picture ("<game>/Sprites/Texture_Blank"), the encumbrance text and the body picture
    // (image Body, or Body + 5 for a woman, of image set 4) are not drawn here yet.
    playerGK = sceneObject().GetComponent<GKCharacter>();
    playerContainer = sceneObject().GetComponent<Container>();
    if (!currentContainer) {
        currentContainer = playerContainer;
    }
    for (auto& cell : _sBackPack) {
        cell.reset();
    }
    Ready = true;
    Refresh();
}

void PlayerInventory::SetSlot(int slotIndex, ObjectInteraction* value) {
    slots_[static_cast<size_t>(slotIndex)] = value;
}

void PlayerInventory::Refresh() {
    for (int slot = 0; slot < 11; ++slot) {
        SetSlot(slot, GetObjectAtSlot(slot));
    }
    for (int i = 0; i < 8; ++i) {
        _sBackPack[static_cast<size_t>(i)] =
            currentContainer ? currentContainer->GetItemAt(ContainerOffset + i) : nullptr;
    }
    UpdateLightSources();
}

ObjectInteraction* PlayerInventory::GetObjectAtSlot(int slotIndex) const {
    if (slotIndex >= 0 && slotIndex <= 10) {
        return slots_[static_cast<size_t>(slotIndex)].get();
    }
    if (slotIndex >= 11 && slotIndex <= 18) {
        return _sBackPack[static_cast<size_t>(slotIndex - 11)].get();
    }
    return nullptr;
}

// Equip, unequip and put-away events do not reach any object behaviour yet.
void PlayerInventory::SetObjectAtSlot(int16_t slotIndex, ObjectInteraction* sObject) {
    if (slotIndex >= 0 && slotIndex <= 10) {
        SetSlot(slotIndex, sObject);
    } else if (slotIndex >= 11 && slotIndex <= 18) {
        _sBackPack[static_cast<size_t>(slotIndex - 11)] = sObject;
        if (currentContainer) {
            currentContainer->AddItemToContainer(sObject, ContainerOffset + slotIndex - 11);
        }
    }
}

void PlayerInventory::ClearSlot(int16_t slotIndex) {
    if (slotIndex >= 0 && slotIndex <= 10) {
        SetSlot(slotIndex, nullptr);
    } else if (slotIndex >= 11 && slotIndex <= 18) {
        _sBackPack[static_cast<size_t>(slotIndex - 11)].reset();
    }
}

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
    for (int slot = 0; slot <= 10; ++slot) {
        if (slots_[static_cast<size_t>(slot)].get() == ObjectToRemove) {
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
            if (slot < 8) {
                _sBackPack[static_cast<size_t>(slot)].reset();
            }
            return true;
        }
    }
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

void PlayerInventory::UpdateLightSources() {
    if (!lt) {
        lt = sceneObject().GetComponentInChildren<engine::PointLight>(true);
    }
    float brightest = LightSource::MagicBrightness;
    for (int i = 0; i < 4; ++i) {
        ObjectInteraction* obj = GetObjectAtSlot(5 + i);
        LightGameObjects[static_cast<size_t>(i)] = obj;
        if (obj) {
            if (auto* light = obj->sceneObject().GetComponent<LightSource>()) {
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
    if (auto* player = sceneObject().GetComponent<GKCharacter>()) {
        player->LightActive = brightest > 0.0f;
    }
}

// Objects do not report their weights yet, so the load counts as nothing.
float PlayerInventory::getInventoryWeight() const {
    return 0.0f;
}

float PlayerInventory::getEncumberance() const {
    const auto* player = sceneObject().GetComponent<GKCharacter>();
    const float strength = player && player->PlayerSkills ? static_cast<float>(player->PlayerSkills->STR) : 0.0f;
    const float capacity = _RES == GAME_GK2 ? (strength * 13.0f + 300.0f) * 0.1f : strength * 2.0f;
    return capacity - getInventoryWeight();
}

} // namespace Hollowmark
