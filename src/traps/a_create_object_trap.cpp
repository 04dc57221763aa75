/*
 * Copies the object at the trap's link onto the triggering tile. Activate takes the base class
 * path that does not go on to a next trap, and ExecuteTrap finds the model and passes it to
 * CloneObject. CloneObject reserves a record, fills it from the model, builds the scene object
 * from it and then calls itself for the contents of a container. The record has to be complete
 * before the object is created from it.
 */
#include "traps/a_create_object_trap.h"

#include "player/Container.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

bool a_create_object_trap::Activate(object_base* src, int triggerX, int triggerY, int State) {
    return ActivateWithoutNext(src, triggerX, triggerY, State);
}

void a_create_object_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    ObjectInteraction* model = ObjectLoader::getObjectIntAt(link());
    if (!model) {
        return;
    }
    if (engine::SceneObject* copy = CloneObject(*model, triggerX, triggerY, true)) {
        // Set here and not in CloneObject, so the copies made for a container's contents do not
        // replace the name of the outer object.
        LastObjectCreated = copy->name();
    }
}

engine::SceneObject* a_create_object_trap::CloneObject(ObjectInteraction& objToClone, int triggerX, int triggerY,
                                                       bool MoveItem) {
    ObjectLoader* list = CurrentObjectList();
    const bool creature = objToClone.GetItemType() == ObjectInteraction::NPC_TYPE;
    ObjectLoaderInfo* rec =
        ObjectLoader::newObject(objToClone.item_id, objToClone.quality, objToClone.owner, objToClone.link,
                                creature ? 2 : ObjectLoader::NO_OF_MOBILE);
    if (!list || !rec) {
        engine::Log(sceneObject().name() + " has no free record to copy " + objToClone.sceneObject().name() + " into");
        return nullptr;
    }
    // The record takes the model's fields; the model keeps its own record.
    ObjectLoaderInfo* own = objToClone.objectloaderinfo;
    ObjectLoader::CopyDataToList(objToClone, *rec);
    objToClone.objectloaderinfo = own;
    if (own) {
        own->instance = &objToClone;
    }
    rec->instance = nullptr;
    // The copy starts outside the model's chain; keeping the copied next would tie it to the
    // objects that follow the model.
    rec->next = 0;
    rec->InUseFlag = 1;

    glm::vec3 at = objToClone.transform().position();
    if (MoveItem) {
        const TileMap* map = CurrentTileMap();
        const glm::vec3 tile = map ? map->getTileVector(triggerX, triggerY) : glm::vec3(0.0f);
        // A trap whose own x is 100 or more puts the copy at the tile's height; otherwise the copy
        // takes the trap's height.
        const float height = transform().position().x >= 100.0f ? tile.y : transform().position().y;
        at = {tile.x, height, tile.z};
        rec->ObjectTileX = static_cast<int16_t>(triggerX);
        rec->ObjectTileY = static_cast<int16_t>(triggerY);
    }
    engine::Transform* parent = objToClone.transform().parent();
    ObjectInteraction* copy = ObjectInteraction::CreateNewObject(CurrentTileMap(), *rec, list->objInfo,
                                                                 parent ? &parent->sceneObject() : nullptr, at);
    if (!copy) {
        // Marks the reserved record as free again, since no object came of it.
        rec->InUseFlag = 0;
        return nullptr;
    }
    copy->UpdatePosition();

    const Container* contents = objToClone.GetComponent<Container>();
    Container* copyContents = copy->GetComponent<Container>();
    if (contents && copyContents) {
        for (int slot = 0; slot <= contents->MaxCapacity(); ++slot) {
            ObjectInteraction* item = contents->GetItemAt(slot);
            // With MoveItem false the item is created at its model's position and not on the
            // target tile. The recursion also copies nested containers, and an item that cannot be
            // copied is left out.
            engine::SceneObject* itemCopy = item ? CloneObject(*item, triggerX, triggerY, false) : nullptr;
            if (itemCopy) {
                copyContents->AddItemToContainer(itemCopy->GetComponent<ObjectInteraction>(), slot);
            }
        }
    }
    return &copy->sceneObject();
}

} // namespace Hollowmark
