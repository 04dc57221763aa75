/*
 * Moves objects between the level and the inventory while keeping each object and its list entry
 * in step. MoveToWorld positions the object, puts it under the dynamic marker, has it assigned an
 * entry and then fires its behaviour's event; MoveToInventory frees the entry before its event.
 * Both end by rebuilding the object list of a running conversation. The overloads for scene
 * objects pass over those without an ObjectInteraction.
 */
#include "world/GameWorldController.h"

#include "conversation/ConversationVM.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

void RebuildConversationList() {
    if (ConversationVM::InConversation && ConversationVM::instance) {
        ConversationVM::instance->BuildObjectList();
    }
}

} // namespace

ObjectInteraction* GameWorldController::MoveToWorld(ObjectInteraction& obj) {
    // The entry freed when the object was carried may belong to another object by now: the position goes into a
    // record of its own until the object has an entry again.
    ObjectLoaderInfo scratch;
    // A record counts as the object's own just when it points back at it; a reused entry names
    // another instance.
    if (!obj.objectloaderinfo || obj.objectloaderinfo->instance.get() != &obj) {
        scratch.item_id = obj.item_id;
        scratch.index = ObjectLoader::NO_OF_MOBILE;
        obj.objectloaderinfo = &scratch;
    }
    obj.UpdatePosition();
    if (engine::SceneObject* marker = DynamicObjectMarker()) {
        obj.transform().SetParent(&marker->transform());
    }
    ObjectLoader::AssignObjectToList(obj);
    // Still pointing at scratch means no entry was assigned. The pointer must be cleared, because
    // scratch ends with this call.
    if (obj.objectloaderinfo == &scratch) {
        obj.objectloaderinfo = nullptr;
    }
    if (object_base* behaviour = obj.behaviour()) {
        behaviour->MoveToWorldEvent();
    }
    if (ConversationVM::InConversation) {
        engine::Log("Use of MoveToWorld in conversation. Review usage to avoid object list corruption! " +
                    obj.sceneObject().name());
        RebuildConversationList();
    }
    return &obj;
}

ObjectInteraction* GameWorldController::MoveToWorld(engine::SceneObject& obj) {
    auto* component = obj.GetComponent<ObjectInteraction>();
    return component ? MoveToWorld(*component) : nullptr;
}

void GameWorldController::MoveToInventory(ObjectInteraction& obj) {
    if (ObjectLoaderInfo* entry = obj.objectloaderinfo) {
        // The object may keep its pointer to this entry; with instance cleared, the ownership test
        // in MoveToWorld fails and the stale entry is not written to.
        entry->instance = nullptr;
        entry->InUseFlag = 0;
        if (_RES == GAME_GK2) {
            ObjectLoaderInfo::CleanUp(*entry);
        }
    }
    if (object_base* behaviour = obj.behaviour()) {
        behaviour->MoveToInventoryEvent();
    }
    RebuildConversationList();
}

void GameWorldController::MoveToInventory(engine::SceneObject& obj) {
    if (auto* component = obj.GetComponent<ObjectInteraction>()) {
        MoveToInventory(*component);
    }
}

bool GameWorldController::HasFreeListEntry(bool creature) {
    const ObjectLoader* list = CurrentObjectList();
    int slot = -1;
    // The search starts at 1 for creatures and at 256 for other objects. The slot found is
    // dropped: this reserves nothing, and without a list the answer is false.
    return list && list->getFreeSlot(creature ? 1 : 256, slot);
}

void GameWorldController::InventoryEventOnLevelExit(engine::SceneObject& carried) {
    if (auto* obj = carried.GetComponent<ObjectInteraction>(); obj && obj->behaviour()) {
        obj->behaviour()->InventoryEventOnLevelExit();
    }
}

void GameWorldController::InventoryEventOnLevelEnter(engine::SceneObject& carried) {
    if (auto* obj = carried.GetComponent<ObjectInteraction>(); obj && obj->behaviour()) {
        obj->behaviour()->InventoryEventOnLevelEnter();
    }
}

} // namespace Hollowmark
