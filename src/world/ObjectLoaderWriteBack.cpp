/*
 * Rewrites the linked lists that objects form through their link and next fields, once for a
 * level's records and once for the carried inventory. The level pass clears the old tile chains,
 * brings each live scene object's record up to date, links container contents, then chains the
 * records tile by tile and copies the result again. Its numbers are record indices, while the
 * inventory pass uses one-based positions in the name list it returns. In both, 0 ends a chain, so
 * stale values must be cleared before new ones are set.
 */
#include "creatures/NPC.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>

namespace Hollowmark {

namespace {

constexpr int16_t OffMap = TileMap::ObjectStorageTile;
constexpr int Side = TileMap::TileMapSizeX + 1;

// Guards the indexing of both Tiles and lastOnTile: a record passes only when both coordinates lie
// in 0 to Side - 1 and neither is the off-map marker.
bool OnTile(const ObjectLoaderInfo& rec) {
    return rec.ObjectTileX != OffMap && rec.ObjectTileY != OffMap && rec.ObjectTileX >= 0 && rec.ObjectTileX < Side &&
           rec.ObjectTileY >= 0 && rec.ObjectTileY < Side;
}

// The component and its record each hold a next, and both are set so that a later copy between
// them cannot bring back an old value.
void SetNext(ObjectInteraction& obj, int next) {
    obj.next = next;
    if (obj.objectloaderinfo) {
        obj.objectloaderinfo->next = next;
    }
}

void SetLink(ObjectInteraction& obj, int link) {
    obj.link = link;
    if (obj.objectloaderinfo) {
        obj.objectloaderinfo->link = link;
    }
}

// Gives a zero-based position, or -1 when the name is absent. The match is by name, so objects
// that share a name all get the first one's position.
int PositionIn(const std::vector<std::string>& names, const ObjectInteraction& obj) {
    const std::string& name = obj.sceneObject().name();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

} // namespace

void ObjectLoader::UpdateObjectList(TileMap* currTileMap, ObjectLoader* currObjList) {
    if (!currObjList) {
        return;
    }
    std::vector<ObjectLoaderInfo>& records = currObjList->objInfo;
    const int size = static_cast<int>(records.size());
    const bool gk2 = _RES == GAME_GK2;

    // Per tile, the record chained last so far.
    std::array<int32_t, Side * Side> lastOnTile{};

    for (int i = 0; i < size; ++i) {
        ObjectLoaderInfo& rec = records[i];
        rec.index = i;
        // The first three records are exempt from this clearing, whatever their flag says.
        if (gk2 && i > 2 && rec.InUseFlag == 0) {
            ObjectLoaderInfo::CleanUp(rec);
        }
        // Off-map records keep their next, because the tile pass below does not rebuild their
        // chains.
        if (rec.ObjectTileX != OffMap) {
            rec.next = 0;
            if (ObjectInteraction* obj = rec.instance.get()) {
                obj->next = 0;
            }
        }
    }
    // All heads are cleared first, since the tile pass writes only to tiles that hold an object
    // and an emptied tile would otherwise keep its old head.
    if (currTileMap) {
        for (int x = 0; x < Side; ++x) {
            for (int y = 0; y < Side; ++y) {
                currTileMap->Tiles[x][y].indexObjectList = 0;
            }
        }
    }

    engine::SceneObject* anchor = GameWorldController::DynamicObjectMarker();
    if (anchor) {
        // Objects that go at the end of the frame belong to no list any more (a level just replaced, say).
        // Looked up once for both passes: the save events leave the marker's objects as they are.
        std::vector<ObjectInteraction*> live;
        live.reserve(anchor->transform().childCount());
        for (engine::Transform* child : anchor->transform().children()) {
            if (!child->sceneObject().pendingDestroy()) {
                if (ObjectInteraction* obj = child->sceneObject().GetComponent<ObjectInteraction>()) {
                    live.push_back(obj);
                }
            }
        }
        // Every save event runs before the first object is copied, so a change that one object's
        // event makes to another still reaches the records.
        for (ObjectInteraction* obj : live) {
            obj->OnSaveObjectEvent();
        }
        for (ObjectInteraction* obj : live) {
            engine::Transform* child = &obj->transform();
            if (!obj->objectloaderinfo) {
                // The object keeps a pointer to this entry, so the entry has to stay at its
                // address while the object lives. It starts as not in use, and unless
                // UpdatePosition changes that the object is only logged below.
                ObjectLoaderInfo& fresh = DetachedRecords().emplace_back();
                fresh.InUseFlag = 0;
                fresh.ObjectTileX = OffMap;
                fresh.ObjectTileY = OffMap;
                obj->objectloaderinfo = &fresh;
            }
            // This comes before the flag test and the tile pass, so whatever it changes in the
            // record counts in both.
            obj->UpdatePosition();
            ObjectLoaderInfo& rec = *obj->objectloaderinfo;
            if (rec.InUseFlag == 1) {
                if (Container* cn = child->sceneObject().GetComponent<Container>()) {
                    // The link is cleared first because linkContainerContents sets it only when
                    // there is a lock or an item; an emptied container would otherwise still point
                    // at its former contents.
                    SetLink(*obj, 0);
                    linkContainerContents(cn);
                }
                CopyDataToList(*obj, rec);
            } else {
                engine::Log(child->sceneObject().name() + " exists but is flagged as not in use");
            }
        }
    }

    // Each tile's chain runs through its objects in rising index order.
    for (int i = 0; i < size; ++i) {
        ObjectLoaderInfo& rec = records[i];
        if (rec.InUseFlag != 1 || !OnTile(rec)) {
            continue;
        }
        // The value 0 means that no record has been chained on this tile yet. With records 5, 9
        // and 12 on one tile, 5 becomes the head, 5's next becomes 9 and 9's next becomes 12.
        int32_t& last = lastOnTile[rec.ObjectTileX * Side + rec.ObjectTileY];
        if (last != 0) {
            records[last].next = i;
            if (ObjectInteraction* prev = records[last].instance.get()) {
                prev->next = i;
            }
        } else if (currTileMap) {
            currTileMap->Tiles[rec.ObjectTileX][rec.ObjectTileY].indexObjectList = i;
        }
        last = i;
    }

    currObjList->RebuildFreeLists();

    // The chains now stand in both the records and their components.
    for (int i = 2; i < size; ++i) {
        // The pointers must agree in both directions, so an object that now uses a different
        // record does not have its data copied into this one.
        if (ObjectInteraction* obj = records[i].instance.get(); obj && obj->objectloaderinfo == &records[i]) {
            CopyDataToList(*obj, records[i]);
        }
    }
}

// Builds one chain from the parent's link through the next fields, with the lock in front. With
// lock 40 and items 7 and 12, the parent links to 40, 40 leads to 7, 7 to 12, and 12 ends with 0.
// Nested containers are not entered here; UpdateObjectList calls this for each live container
// whose record is in use.
void ObjectLoader::linkContainerContents(Container* cn) {
    if (!cn) {
        engine::Log("Null container in LinkContainerContents");
        return;
    }
    ObjectInteraction* parent = cn->ObjInt();
    if (!parent) {
        return;
    }
    // The chain's last element: a scene object, or a lock that has only its record.
    ObjectInteraction* last = nullptr;
    ObjectLoaderInfo* lastRecord = nullptr;
    if (cn->LockObject != 0 && GetItemTypeAt(cn->LockObject) == ObjectInteraction::LOCK) {
        SetLink(*parent, cn->LockObject);
        last = getObjectIntAt(cn->LockObject);
        lastRecord = getObjectInfoAt(cn->LockObject);
    }
    for (const auto& slot : cn->items) {
        ObjectInteraction* item = slot.get();
        // The chain is made of record indices, so an item without a record is passed over and its
        // neighbours are joined.
        if (!item || !item->objectloaderinfo) {
            continue;
        }
        const int index = item->objectloaderinfo->index;
        if (last) {
            SetNext(*last, index);
        } else if (lastRecord) {
            lastRecord->next = index;
        } else {
            SetLink(*parent, index);
        }
        last = item;
        lastRecord = item->objectloaderinfo;
        // Ends the chain here for now; the next usable item, if there is one, overwrites this 0.
        SetNext(*item, 0);
    }
}

// The names and the optional object list share one order, and the link and next numbers set here
// refer to it. Without an inventory marker both lists come back empty and the count is 0.
std::vector<std::string> ObjectLoader::UpdateInventoryObjectList(int& NoOfInventoryItems,
                                                                 std::vector<ObjectInteraction*>* objects) {
    NoOfInventoryItems = 0;
    std::vector<std::string> names;
    std::vector<ObjectInteraction*> order;
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* anchor = world ? world->InventoryMarker.get() : nullptr;
    if (!anchor) {
        if (objects) {
            objects->clear();
        }
        return names;
    }
    const engine::Transform::ChildList& children = anchor->transform().children();
    NoOfInventoryItems = static_cast<int>(children.size());
    for (engine::Transform* child : children) {
        if (ObjectInteraction* obj = child->sceneObject().GetComponent<ObjectInteraction>()) {
            obj->next = 0;
        }
    }

    // The nineteen places: equipment and hands, then the first eight cells of the player's own backpack.
    std::array<ObjectInteraction*, 19> places{};
    PlayerInventory* inv = GKCharacter::Instance ? GKCharacter::Instance->playerInventory.get() : nullptr;
    if (inv) {
        for (int s = 0; s <= 10; ++s) {
            places[s] = inv->GetObjectIntAtSlot(s);
        }
        if (Container* backpack = inv->playerContainer.get()) {
            for (int s = 0; s < 8; ++s) {
                places[11 + s] = backpack->GetItemAt(s);
            }
        }
    }
    names.reserve(children.size());
    order.reserve(children.size());
    // Accepts an object once, and only as a direct child of the marker that is not about to be
    // destroyed. The places are added before the remaining children, so they take the lowest
    // positions.
    const auto add = [&](ObjectInteraction* obj) {
        if (!obj || obj->sceneObject().pendingDestroy() ||
            obj->sceneObject().transform().parent() != &anchor->transform() ||
            std::find(order.begin(), order.end(), obj) != order.end()) {
            return;
        }
        names.push_back(obj->sceneObject().name());
        order.push_back(obj);
    };
    for (ObjectInteraction* obj : places) {
        add(obj);
    }
    for (engine::Transform* child : children) {
        add(child->sceneObject().GetComponent<ObjectInteraction>());
    }

    ObjectInteraction* previous = nullptr;
    for (ObjectInteraction* obj : places) {
        const int position = obj ? PositionIn(names, *obj) : -1;
        if (position < 0) {
            continue;
        }
        if (Container* cn = obj->sceneObject().GetComponent<Container>()) {
            linkInventoryContainers(cn, names);
        }
        if (previous) {
            // Stored one higher than the zero-based position, because 0 means the end: an object
            // at position 4 is written as 5. Empty or unlisted places are skipped and leave no gap
            // in the chain.
            previous->next = position + 1;
        }
        previous = obj;
    }
    NoOfInventoryItems = static_cast<int>(names.size());
    if (objects) {
        *objects = std::move(order);
    }
    return names;
}

// Sets only the component fields, using list positions, and descends into nested containers. If
// the list is bag, torch, key and the bag holds the other two, the bag's link is 2, the torch's
// next is 3 and the key's next is 0.
void ObjectLoader::linkInventoryContainers(Container* cn, const std::vector<std::string>& InventoryObjects) {
    if (!cn) {
        return;
    }
    ObjectInteraction* parent = cn->ObjInt();
    if (!parent) {
        return;
    }
    parent->link = 0;
    ObjectInteraction* previous = nullptr;
    for (int slot = 0; slot < static_cast<int>(cn->items.size()); ++slot) {
        ObjectInteraction* item = cn->GetItemAt(slot);
        const int position = item ? PositionIn(InventoryObjects, *item) : -1;
        if (position < 0) {
            continue;
        }
        if (previous) {
            previous->next = position + 1;
        } else {
            parent->link = position + 1;
        }
        item->next = 0;
        previous = item;
        // The test stops a container that lists itself; longer nesting must be free of cycles for
        // the recursion to end.
        if (Container* inner = item->sceneObject().GetComponent<Container>(); inner && inner != cn) {
            linkInventoryContainers(inner, InventoryObjects);
        }
    }
}

} // namespace Hollowmark
