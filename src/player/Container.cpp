/*
 * Keeps the objects held in a container's slots and carries out what happens when it is used,
 * opened, filled or moved. Slots may have gaps: adding takes the first free one, removing leaves a
 * hole, and SortContainer closes the holes before the contents are shown. Start fills the slots
 * from the chain of linked object records. Using a container with an object in hand tests the
 * rules and stores the object; with an empty hand it opens, which shows a carried container on the
 * inventory panel but spills one lying in the level. The panel's current container is shared
 * through PlayerInventory.
 */
#include "player/Container.h"

#include "core/GRLoader.h"
#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/Scrollbutton.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"
#include "objects/object_base.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "traps/trigger_base.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

namespace {

PlayerInventory* Inventory() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->playerInventory.get() : nullptr;
}

void AddMessage(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

std::string Str(int block, int number) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

// Gives null when the item's container is the one being walked, so that the recursive walks below
// do not enter the same container again.
Container* InnerContainer(ObjectInteraction& item, const Container& outer) {
    Container* inner = item.GetComponent<Container>();
    return inner != &outer ? inner : nullptr;
}

// Each item is tested before its contents, and its contents before the next slot, so a matching
// container is returned ahead of a match inside it. Only items of type CONTAINER are searched
// further.
ObjectInteraction* FindDepthFirst(const Container& cn, int value, bool byType) {
    for (const auto& slot : cn.items) {
        ObjectInteraction* item = slot.get();
        if (!item) {
            continue;
        }
        const int type = item->GetItemType();
        if ((byType ? type : item->item_id) == value) {
            return item;
        }
        if (type == ObjectInteraction::CONTAINER) {
            if (Container* inner = InnerContainer(*item, cn)) {
                if (ObjectInteraction* found = FindDepthFirst(*inner, value, byType)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

void SetActive(const engine::Ref<ScrollButtonInventory>& arrow, bool on) {
    if (arrow) {
        arrow->sceneObject().SetActive(on);
    }
}

} // namespace

// There is at least one slot, even for a count of 0 or less. Shrinking drops the references in the
// slots past the new end.
void Container::SetSlotCount(int count) {
    items.resize(static_cast<size_t>(std::max(count, 1)));
}

// The component is looked up on first need and then kept; PopulateContainer can set it earlier.
ObjectInteraction* Container::ObjInt() {
    if (!objInt) {
        objInt = GetComponent<ObjectInteraction>();
    }
    return objInt.get();
}

// An index outside the slots gives null, which lets OpenContainer ask for every panel cell even
// when the container has fewer slots.
ObjectInteraction* Container::GetItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].get() : nullptr;
}

// Counts filled slots, not quantities: a stack of 20 counts as 1.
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

// Replaces whatever the slot held, so a caller choosing its own index has to deal with the old
// object first. Only the slot changes; the object's parent and position are left to the caller.
bool Container::AddItemToContainer(ObjectInteraction* item, int index) {
    if (!item || index < 0 || index >= static_cast<int>(items.size())) {
        return false;
    }
    items[static_cast<size_t>(index)] = item;
    return true;
}

// The first held object that accepts the merge ends the search, and without one the object takes a
// free slot. The test against itemToAdd keeps an object already in here from merging with itself.
// Nested containers are not tried.
bool Container::AddItemMergedItemToContainer(ObjectInteraction* itemToAdd) {
    if (!itemToAdd) {
        return false;
    }
    for (const auto& slot : items) {
        ObjectInteraction* held = slot.get();
        if (held && held != itemToAdd && ObjectInteraction::CanMerge(*held, *itemToAdd) &&
            ObjectInteraction::Merge(*held, *itemToAdd)) {
            return true;
        }
    }
    return AddItemToContainer(itemToAdd);
}

// The other items keep their slots, so indexes held elsewhere stay valid until SortContainer runs.
// An empty slot counts as a failure.
bool Container::RemoveItemFromContainer(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<size_t>(index)]) {
        return false;
    }
    items[static_cast<size_t>(index)].reset();
    return true;
}

bool Container::RemoveItemFromContainer(ObjectInteraction* objectToRemove) {
    const int slot = FindItemInContainer(*this, objectToRemove);
    return slot >= 0 && RemoveItemFromContainer(slot);
}

// Compares item_id, whereas findItemOfCategory compares the result of GetItemType.
ObjectInteraction* Container::findItemOfType(int itemid) const {
    return FindDepthFirst(*this, itemid, false);
}

ObjectInteraction* Container::findItemOfCategory(int Category) const {
    return FindDepthFirst(*this, Category, true);
}

// The caller passes in the container's own weight, and the items' weights are added to it.
float Container::GetWeight(float containerObjWeight) const {
    float weight = containerObjWeight;
    for (const auto& slot : items) {
        if (ObjectInteraction* item = slot.get()) {
            weight += item->GetWeight();
        }
    }
    return weight;
}

float Container::GetBaseWeight() {
    object_base* behaviour = GetComponent<object_base>();
    return behaviour ? behaviour->GetWeight() : 0.0f;
}

// The backpack is recognised by having the same object name as the player.
bool Container::IsPlayerBackpack() const {
    const GKCharacter* player = GKCharacter::Instance;
    return player && sceneObject().name() == player->sceneObject().name();
}

float Container::GetFreeCapacity() {
    if (IsPlayerBackpack()) {
        return 999.0f;
    }
    object_base* behaviour = GetComponent<object_base>();
    const float own = behaviour ? behaviour->GetWeight() : 0.0f;
    return GetCapacity() - own - GetBaseWeight();
}

// Chooses the case in TestContainerRules. The answer -1 matches none of them and so means that
// every type fits; the backpack and containers without a stats row get it.
int Container::ObjectsAccepted() {
    if (IsPlayerBackpack()) {
        return -1;
    }
    const ObjectInteraction* obj = ObjInt();
    const GameWorldController* world = GameWorldController::instance;
    if (!obj || !world || !world->objDat) {
        return -1;
    }
    // The stats table starts at item 128, so item 131 reads row 3.
    const int row = obj->item_id - 128;
    if (row < 0 || row >= static_cast<int>(world->objDat->containerStats.size())) {
        return -1;
    }
    return world->objDat->containerStats[static_cast<size_t>(row)].objectsMask;
}

bool Container::use() {
    ObjectInteraction* inHand = CurrentObjectInHand();
    if (!inHand) {
        OpenContainer();
        return true;
    }
    bool refused = false;
    // The container cannot be put into itself. The refusal is only noted here, so the anvil and
    // rule tests still run first, and it is the one path that returns false.
    if (inHand->GetComponent<Container>() && inHand->sceneObject().name() == sceneObject().name()) {
        engine::Log("Attempt to add a container to itself");
        refused = true;
    }
    if (inHand->GetItemType() == ObjectInteraction::ANVIL) {
        inHand->FailMessage();
        CurrentObjectInHand(nullptr); // the cursor returns to the default icon with it
        return true;
    }
    // Slot 11 is the first index for which the rules apply, so passing it forces the full test. A
    // failed test still returns true, and the object stays in the hand.
    if (!TestContainerRules(*this, 11, false)) {
        return true;
    }
    if (refused) {
        return false;
    }
    // An object put into a container of the level belongs to the level from now on: otherwise it would stay
    // with the carried objects, in no slot, and its freed record could be taken by another object.
    ObjectInteraction* obj = ObjInt();
    engine::SceneObject* level = GameWorldController::DynamicObjectMarker();
    if (obj && level && !obj->PickedUp() && inHand->PickedUp()) {
        inHand->transform().SetParent(&level->transform());
        inHand->transform().position(transform().position());
        GameWorldController::MoveToWorld(*inHand);
    }
    // Only plain quantity objects may join a stack; an enchanted one keeps a slot of its own.
    if (inHand->isQuant() && !inHand->isEnchanted()) {
        AddItemMergedItemToContainer(inHand);
    } else {
        AddItemToContainer(inHand);
    }
    PlayerInventory* inventory = Inventory();
    // An open container is redrawn to show the new object. Otherwise the object may still be
    // listed in the container on the panel, and it is taken out there so that two containers do
    // not hold it.
    if (isOpenOnPanel) {
        OpenContainer();
    } else if (inventory && inventory->currentContainer) {
        removeFromContainer(*inventory->currentContainer, inHand);
    }
    CurrentObjectInHand(nullptr);
    return true;
}

void Container::OpenContainer() {
    PlayerInventory* inventory = Inventory();
    if (inventory) {
        inventory->ContainerOffset = 0;
    }
    ScrollButtonInventory::ScrollValue = 0;
    ObjectInteraction* obj = ObjInt();
    // A container that is not carried never reaches the panel; its contents go onto the floor
    // instead.
    if (obj && !obj->PickedUp()) {
        SpillContents();
        return;
    }
    // Sorting closes the gaps, so the panel's first cells show the items without holes.
    SortContainer(*this);
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->ContainerOpened) {
        if (auto* picture = hud->ContainerOpened->GetComponent<engine::ui::Image>()) {
            picture->sprite(GetContainerEquipDisplay());
        }
    }
    if (!inventory) {
        return;
    }
    // The shown container can be this one (a redraw); a container is never its own parent.
    if (!isOpenOnPanel) {
        // The parent is recorded only on the change from closed to open, and before
        // currentContainer is overwritten below. A redraw thus keeps the way back to the outer
        // container.
        isOpenOnPanel = true;
        if (inventory->currentContainer.get() != this) {
            ContainerParent = inventory->currentContainer;
        }
    }
    inventory->currentContainer = this;
    // Cells past the last item are given null, which clears what the previous container showed
    // there.
    for (int i = 0; i < PlayerInventory::BackPackCells; ++i) {
        inventory->SetObjectAtSlot(static_cast<int16_t>(PlayerInventory::FirstBackPackSlot + i), GetItemAt(i));
    }
    if (hud) {
        // Seven items need no arrows and eight do; the backpack gets none at any count.
        const bool arrows = CountItems() > 7 && !IsPlayerBackpack();
        SetActive(hud->InvUp, arrows);
        SetActive(hud->InvDown, arrows);
    }
}

void Container::SpillContents() {
    ObjectInteraction* obj = ObjInt();
    if (!obj) {
        return;
    }
    FreezeMovement(*obj);
    obj->UpdatePosition();
    obj->SetWorldDisplay(obj->GetEquipDisplay());
    // PopulateContainer starts from link and stops at once on 0, so clearing it keeps the spilled
    // contents from being loaded into this container again.
    obj->link = 0;
    const TileMap* map = CurrentTileMap();
    const int tileX = obj->ObjectTileX;
    const int tileY = obj->ObjectTileY;
    const int tileType = map ? map->GetTileType(tileX, tileY) : -1;
    const int16_t floor = static_cast<int16_t>(map ? map->GetFloorHeight(tileX, tileY) * 4 : 0);
    for (size_t i = 0; i < items.size(); ++i) {
        ObjectInteraction* item = items[i].get();
        if (!item) {
            continue;
        }
        // A trigger fires instead of being dropped, and it stays in its slot.
        if (auto* trigger = item->GetComponent<trigger_base>()) {
            trigger->Activate(&sceneObject());
            continue;
        }
        item->transform().position(transform().position());
        item->UpdatePosition();
        item->ObjectTileX = obj->ObjectTileX;
        item->ObjectTileY = obj->ObjectTileY;
        // Inside the tile (0 to 7), on the open half of a diagonal tile.
        const int x = engine::Random::Range(1, 7);
        switch (tileType) {
        case TileMap::TILE_OPEN:
        case TileMap::TILE_SLOPE_N:
        case TileMap::TILE_SLOPE_S:
        case TileMap::TILE_SLOPE_E:
        case TileMap::TILE_SLOPE_W:
            item->xpos = static_cast<int16_t>(x);
            item->ypos = static_cast<int16_t>(engine::Random::Range(1, 7));
            break;
        // On the diagonal tiles the limits of y depend on x, which keeps the object on one side of
        // the diagonal. With x = 5, TILE_DIAG_SE draws y from 0 to at most 5, while TILE_DIAG_NE
        // starts at 3.
        case TileMap::TILE_DIAG_SE:
            item->xpos = static_cast<int16_t>(x);
            item->ypos = static_cast<int16_t>(engine::Random::Range(0, x));
            break;
        case TileMap::TILE_DIAG_SW:
            item->xpos = static_cast<int16_t>(x);
            item->ypos = static_cast<int16_t>(engine::Random::Range(1, 7 - x));
            break;
        case TileMap::TILE_DIAG_NE:
            item->xpos = static_cast<int16_t>(x);
            item->ypos = static_cast<int16_t>(engine::Random::Range(8 - x, 8));
            break;
        case TileMap::TILE_DIAG_NW:
            item->xpos = static_cast<int16_t>(x);
            item->ypos = static_cast<int16_t>(engine::Random::Range(x, 8));
            break;
        default:
            break;
        }
        item->zpos = floor;
        // The record must receive the new values before CalcObjectXYZ is called, because that call
        // gets the record's index and not the item. An item without a record stays at the
        // container's position.
        if (ObjectLoaderInfo* record = item->objectloaderinfo) {
            record->xpos = item->xpos;
            record->ypos = item->ypos;
            record->zpos = item->zpos;
            record->ObjectTileX = item->ObjectTileX;
            record->ObjectTileY = item->ObjectTileY;
            if (ObjectLoader* list = CurrentObjectList(); list && map) {
                item->transform().position(ObjectLoader::CalcObjectXYZ(*map, *list, record->index, 1));
            }
        }
        // Emptying the slot keeps a second opening from spilling the same object again.
        items[i].reset();
        UnFreezeMovement(*item);
    }
}

// The even ids from 128 to 138 take the sprite that follows their own, so 130 shows sprite 131.
// Other ids use their own number, and a container without an object component uses 0.
std::shared_ptr<engine::Sprite> Container::GetContainerEquipDisplay() {
    const ObjectInteraction* obj = ObjInt();
    const int id = obj ? obj->item_id : 0;
    switch (id) {
    case 128:
    case 130:
    case 132:
    case 134:
    case 136:
    case 138:
        return ObjectServices::RequestSprite(GRLoader::OBJECTS_GR, id + 1);
    default:
        return ObjectServices::RequestSprite(GRLoader::OBJECTS_GR, id);
    }
}

// Passes the event to the behaviour of each item in this container's own slots. The answer is true
// even when there are none.
bool Container::DropEvent() {
    for (const auto& slot : items) {
        if (ObjectInteraction* item = slot.get()) {
            if (object_base* behaviour = item->behaviour()) {
                behaviour->DropEvent();
            }
        }
    }
    return true;
}

bool Container::PickupEvent() {
    for (const auto& slot : items) {
        if (ObjectInteraction* item = slot.get()) {
            if (object_base* behaviour = item->behaviour()) {
                behaviour->PickupEvent();
            }
        }
    }
    return true;
}

int Container::GetFreeSlot(const Container& cn) {
    for (size_t i = 0; i < cn.items.size(); ++i) {
        if (!cn.items[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares identity, not kind: another object with the same item_id does not match. A null search
// gives -1 instead of finding an empty slot.
int Container::FindItemInContainer(const Container& cn, const ObjectInteraction* ItemToFind) {
    if (!ItemToFind) {
        return -1;
    }
    for (size_t i = 0; i < cn.items.size(); ++i) {
        if (cn.items[i].get() == ItemToFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An object that is not in cn is ignored, which use() relies on when the object in hand came from
// somewhere else.
void Container::removeFromContainer(Container& cn, const ObjectInteraction* objectToRemove) {
    const int slot = FindItemInContainer(cn, objectToRemove);
    if (slot >= 0) {
        cn.items[static_cast<size_t>(slot)].reset();
    }
}

// Tests run from cheap to specific: slot, movability, type, weight, then count. An empty hand or a
// slot up to 10 passes at once, because these rules concern container slots only.
bool Container::TestContainerRules(Container& cn, int SlotIndex, bool Swapping) {
    ObjectInteraction* inHand = CurrentObjectInHand();
    if (SlotIndex <= 10 || !inHand) {
        return true;
    }
    if (!inHand->CanBePickedUp()) {
        return false;
    }
    // The editor skips the type, weight and count rules, but an object that cannot be picked up is
    // still refused.
    if (EditorMode) {
        return true;
    }
    const int type = inHand->GetItemType();
    bool fits = true;
    switch (cn.ObjectsAccepted()) {
    case 0:
        fits = type == ObjectInteraction::RUNE;
        break;
    case 1:
        fits = type == ObjectInteraction::AMMO;
        break;
    case 2:
        fits = type == ObjectInteraction::SCROLL || type == ObjectInteraction::MAGICSCROLL ||
               type == ObjectInteraction::MAP || type == ObjectInteraction::BOOK;
        break;
    case 3:
        fits = type == ObjectInteraction::FOOD || type == ObjectInteraction::POTIONS;
        break;
    default:
        break;
    }
    if (!fits) {
        AddMessage(Str(1, StringController::str_that_item_does_not_fit_));
        return false;
    }
    // An object that weighs exactly the free capacity is refused too: 5.0 does not go into 5.0.
    if (inHand->GetWeight() >= cn.GetFreeCapacity()) {
        const ObjectInteraction* obj = cn.ObjInt();
        const StringController* sc = StringController::instance;
        const std::string name = sc && obj ? sc->GetSimpleObjectNameGK(obj->item_id) : std::string();
        AddMessage("The " + name + " is too full.");
        return false;
    }
    if (cn.CountItems() <= cn.MaxCapacity()) {
        return true;
    }
    AddMessage(Str(1, StringController::str_that_item_does_not_fit_));
    // Above the count limit a plain add is refused, while a swap is let through.
    return Swapping;
}

// Moves the items forward and keeps their order: A, empty, B becomes A, B, empty. Here next is the
// first slot not yet filled.
void Container::SortContainer(Container& cn) {
    size_t next = 0;
    for (size_t i = 0; i < cn.items.size(); ++i) {
        if (cn.items[i]) {
            // Without this test an item already in place would be assigned to itself and then
            // reset, and so be lost.
            if (i != next) {
                cn.items[next] = cn.items[i];
                cn.items[i].reset();
            }
            ++next;
        }
    }
}

void Container::PopulateContainer(Container& cn, ObjectInteraction& objInt, std::vector<ObjectLoaderInfo>& objList) {
    cn.objInt = &objInt;
    const int size = static_cast<int>(objList.size());
    int index = objInt.link;
    // Index 0 ends a chain, and an index outside the list is treated the same way before it is
    // used.
    if (index <= 0 || index >= size) {
        return;
    }
    // A lock is recognised only as the first record of the chain. It is kept as a record index and
    // takes no slot.
    if (objList[static_cast<size_t>(index)].GetItemType() == ObjectInteraction::LOCK) {
        cn.LockObject = index;
    } else {
        cn.AddItemToContainer(objList[static_cast<size_t>(index)].instance.get());
    }
    // A chain that comes back on itself ends when the slots are full.
    for (int steps = 0; steps < size; ++steps) {
        index = objList[static_cast<size_t>(index)].next;
        if (index <= 0 || index >= size) {
            return;
        }
        // A record without an instance is passed over and takes no slot. Such records never fill
        // the container, so the limit on steps is what ends a loop made only of them.
        if (ObjectInteraction* item = objList[static_cast<size_t>(index)].instance.get();
            item && !cn.AddItemToContainer(item)) {
            return;
        }
    }
}

void Container::SetPickedUpFlag(Container& cn, bool NewValue) {
    for (size_t i = 0; i < cn.items.size(); ++i) {
        ObjectInteraction* item = cn.items[i].get();
        if (!item) {
            continue;
        }
        // A pick-up trigger fires as its container is taken and then leaves its slot, so it does
        // not fire again on the next pick-up. Containers inside this one are treated the same way.
        if (item->GetItemType() == ObjectInteraction::A_PICK_UP_TRIGGER) {
            if (auto* trigger = item->GetComponent<trigger_base>()) {
                trigger->Activate(&cn.sceneObject());
            }
            cn.items[i].reset();
        } else if (Container* inner = InnerContainer(*item, cn)) {
            SetPickedUpFlag(*inner, NewValue);
        }
    }
}

void Container::SetItemsParent(Container& cn, engine::Transform* Parent) {
    const engine::SceneObject* dynamic = GameWorldController::DynamicObjectMarker();
    // The parent decides which move is made: the marker of the level's objects means the world,
    // and anything else, null included, means the inventory.
    const bool toWorld = Parent && dynamic && &Parent->sceneObject() == dynamic;
    for (const auto& slot : cn.items) {
        ObjectInteraction* item = slot.get();
        if (!item) {
            continue;
        }
        item->transform().SetParent(Parent);
        if (toWorld) {
            GameWorldController::MoveToWorld(*item);
        } else {
            GameWorldController::MoveToInventory(*item);
        }
        // Nested contents get the same Parent as their container, so the transform tree is flat
        // and only the slots record what lies inside what.
        if (Container* inner = InnerContainer(*item, cn)) {
            SetItemsParent(*inner, Parent);
        }
    }
}

// Items at every depth are put on the same point.
void Container::SetItemsPosition(Container& cn, const glm::vec3& Position) {
    for (const auto& slot : cn.items) {
        ObjectInteraction* item = slot.get();
        if (!item) {
            continue;
        }
        item->transform().position(Position);
        if (Container* inner = InnerContainer(*item, cn)) {
            SetItemsPosition(*inner, Position);
        }
    }
}

void Container::Start() {
    ObjectInteraction* obj = ObjInt();
    // Without a record there is no chain to follow. For a quantity object, link is not read as the
    // start of a chain.
    if (!obj || !obj->objectloaderinfo || obj->isQuant()) {
        return;
    }
    // link and next are indexes into one particular list, so the record's own list goes first and
    // the current level's list is only the fallback.
    ObjectLoader* list = obj->objectloaderinfo->parentList ? obj->objectloaderinfo->parentList : CurrentObjectList();
    if (list) {
        PopulateContainer(*this, *obj, list->objInfo);
    }
}

} // namespace Hollowmark
