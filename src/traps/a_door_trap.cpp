/*
 * Carries out a fired trap's action on the door at the trigger's tile, picked by the trap's
 * quality. ExecuteTrap looks the door up first and ends with a log line when there is none.
 * Quality 0 edits the door's link, the head of a chain of objects joined by next: CopyLock puts a
 * new head on it and RemoveLock takes the head off. The other handled qualities call the door's
 * own methods, and unknown ones do nothing.
 */
#include "traps/a_door_trap.h"

#include "objects/DoorControl.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

// The door forgets the object at its link (normally its lock), whose record and scene object go.
void RemoveLock(DoorControl& door) {
    ObjectInteraction* lock = ObjectLoader::getObjectIntAt(door.link());
    // Link 0 means the door holds nothing, so whatever the lookup gave for index 0 is ignored.
    if (door.link() == 0 || !lock) {
        return;
    }
    // The door keeps the rest of the chain: with link 300 and that lock's next 12, its link
    // becomes 12.
    door.link(lock->next);
    if (lock->objectloaderinfo) {
        lock->objectloaderinfo->InUseFlag = 0;
    }
    lock->sceneObject().scene().Destroy(lock->sceneObject());
}

// The door gets a copy of `model` in front of whatever its link held.
void CopyLock(DoorControl& door, const ObjectInteraction& model) {
    ObjectLoaderInfo* rec = ObjectLoader::newObject(model.item_id, model.quality, model.owner, model.link,
                                                    ObjectLoader::NO_OF_MOBILE);
    if (!rec) {
        engine::Log("a door trap has no free record for a lock");
        return;
    }
    rec->flags = model.flags;
    rec->enchantment = model.enchantment;
    rec->doordir = model.doordir;
    rec->invis = model.invis;
    rec->zpos = model.zpos;
    rec->xpos = model.xpos;
    rec->ypos = model.ypos;
    // The old head must be read before the door's link changes below: with link 12 and new record
    // 300, next becomes 12, then link 300.
    rec->next = door.link();
    rec->InUseFlag = 1;
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* marker = world ? world->InventoryMarker.get() : nullptr;
    ObjectLoader* list = GKEBase::CurrentObjectList();
    if (marker && list) {
        ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *rec, list->objInfo, marker,
                                           marker->transform().position());
    }
    door.link(rec->index);
}

} // namespace

bool a_door_trap::WillFireRepeatedly() {
    return true;
}

void a_door_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    engine::SceneObject* found = DoorControl::findDoor(triggerX, triggerY);
    DoorControl* door = found ? found->GetComponent<DoorControl>() : nullptr;
    if (!door) {
        engine::Log("Door not found!");
        return;
    }
    // Read at firing time, since a pressure plate clears the flag once its Activate returns.
    const float travel = TriggerInstantly ? 0.0f : DoorControl::DefaultDoorTravelTime;
    switch (quality()) {
    case 0:
        // A link to anything but a lock leaves the door unchanged.
        if (link() == 0) {
            RemoveLock(*door);
        } else if (ObjectInteraction* lock = ObjectLoader::getObjectIntAt(link());
                   lock && lock->GetItemType() == ObjectInteraction::LOCK) {
            CopyLock(*door, *lock);
        }
        break;
    case 1:
        door->UnlockDoor(false);
        door->OpenDoor(travel);
        break;
    case 2:
        door->CloseDoor(travel);
        door->LockDoor();
        break;
    case 3:
        door->ToggleDoor(travel, false);
        break;
    default:
        break;
    }
}

} // namespace Hollowmark
