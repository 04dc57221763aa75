// The bartering built-ins: the creature's side of the barter slots, offers and demands, and objects given to
// and taken from the creature.
#include "conversation/ConversationVM.h"

#include "creatures/NPC.h"
#include "hud/TradeSlot.h"
#include "objects/ObjectInteraction.h"
#include "objects/enchantment_base.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

namespace {

// Gives null while there is no player or the player has no inventory, so each caller here tests
// the result before using it.
PlayerInventory* Inventory() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->playerInventory.get() : nullptr;
}

// The player's container: the one shown in the backpack cells.
Container* PlayerContainer() {
    PlayerInventory* inventory = Inventory();
    return inventory ? inventory->currentContainer.get() : nullptr;
}

// A null creature and a creature without a container both come back as null. That lets the callers
// treat "no creature" and "cannot hold anything" as one case.
Container* CreatureContainer(NPC* npc) {
    return npc ? npc->sceneObject().GetComponent<Container>() : nullptr;
}

// A missing container counts as a full one. Callers rely on this: once HasRoom is true, they
// dereference the container without another null test.
bool HasRoom(const Container* cn) {
    return cn && Container::GetFreeSlot(*cn) >= 0;
}

void Redraw() {
    if (PlayerInventory* inventory = Inventory()) {
        inventory->Refresh();
    }
}

// Where items that find no room land: the creature's launch point, or the creature itself.
void PutAtLauncher(ObjectInteraction& obj, NPC* npc) {
    // With no creature there is no place to drop to, so the object keeps its present position.
    if (!npc) {
        return;
    }
    engine::SceneObject* launcher = npc->NPC_Launcher.get();
    obj.transform().position(launcher ? launcher->transform().position() : npc->transform().position());
}

// Looks at the direct parent only. An object nested deeper under the marker gives false, and the
// callers then move it to the world.
bool UnderObjectMarker(const ObjectInteraction& obj) {
    const engine::SceneObject* marker = GameWorldController::DynamicObjectMarker();
    return marker && obj.transform().parent() == &marker->transform();
}

void ToWorld(ObjectInteraction& obj) {
    GameWorldController::MoveToWorld(obj);
}

// Under the world controller's inventory holder, and handed to the inventory.
void ToInventory(ObjectInteraction& obj) {
    const GameWorldController* world = GameWorldController::instance;
    // Without a holder the object keeps its old parent but is still handed to the inventory.
    if (world && world->InventoryMarker) {
        obj.transform().SetParent(&world->InventoryMarker->transform());
    }
    GameWorldController::MoveToInventory(obj);
}

// Into the player's container, with the inventory redrawn.
void IntoPlayerContainer(ObjectInteraction& obj, Container& pc) {
    pc.AddItemToContainer(&obj);
    ToInventory(obj);
    // The position is relative to the parent, so it is zeroed after ToInventory has put the object
    // under the holder. Done earlier, it would be measured from the old parent.
    obj.transform().localPosition(glm::vec3(0.0f));
    Redraw();
}

// The objects inside a container object leave the creature's container too.
void RemoveContents(ObjectInteraction& obj, Container* from, engine::Transform* newParent) {
    // Only the direct contents are handled; a bag inside this bag is taken off the creature, but
    // its own items are not visited. The contents stay listed in the inner container, as only
    // `from` gives them up.
    Container* inner = obj.GetComponent<Container>();
    if (!inner) {
        return;
    }
    for (const auto& item : inner->items) {
        if (!item) {
            continue;
        }
        if (from) {
            from->RemoveItemFromContainer(item.get());
        }
        // A null parent means the object is being dropped: its contents leave the creature's
        // container but are not handed to the inventory.
        if (newParent) {
            item->transform().SetParent(newParent);
            GameWorldController::MoveToInventory(*item);
        }
    }
}

// A new stack of `quantity` taken off `stack`, under the inventory holder; none when the level's list is full.
ObjectInteraction* SplitStack(ObjectInteraction& stack, int quantity) {
    GameWorldController* world = GameWorldController::instance;
    ObjectLoader* list = GKEBase::CurrentObjectList();
    engine::SceneObject* marker = world ? world->InventoryMarker.get() : nullptr;
    // The record is asked for only when both the list and the holder exist, because both are
    // dereferenced further down once a record is there.
    ObjectLoaderInfo* record =
        list && marker ? ObjectLoader::newObject(stack.item_id, stack.quality, stack.owner, quantity, -1) : nullptr;
    if (!record) {
        engine::LogWarning("give_ptr_npc: the level's object list is full, nothing split off");
        return nullptr;
    }
    record->is_quant = 1;
    ObjectInteraction* part = ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *record, list->objInfo,
                                                                 marker, marker->transform().position());
    if (!part) {
        return nullptr;
    }
    // The stack's count sits in its link, so the source is reduced here: 3 taken from a stack of
    // 10 leaves 7. This happens only after the new object exists, so a failed creation leaves the
    // source whole.
    stack.link = static_cast<decltype(stack.link)>(stack.link - quantity);
    ObjectInteraction::Split(stack, *part);
    return part;
}

// Values below 1000 name one exact item. From 1000 up they name a block of 16 IDs per step, with
// `span` giving the distance to the last ID accepted: 1002 with a span of 15 covers items 32 to
// 47.
bool InCategory(int itemId, int k, int span) {
    if (k < 1000) {
        return itemId == k;
    }
    // Worked out in 64 bits, since a large script value times 16 would overflow an int.
    const int64_t g = (int64_t{k} - 1000) * 16;
    return itemId >= g && itemId <= g + span;
}

} // namespace

// This is the highest slot index, not a number of slots, which is why the loops over slots run
// with <=.
int ConversationVM::TradeSlots() {
    return TradeSlot::TradeSlotUBound;
}

// Empties the slots only. The objects shown in them are not moved or returned, so goods that must
// go back need ReturnOffered first.
void ConversationVM::ClearTradeSlots(bool playerSide) {
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        if (TradeSlot* slot = TradeSlot::At(playerSide, i)) {
            slot->clear();
        }
    }
}

// Packs the creature's goods into the slots without gaps: objects in cells 0, 2 and 5 appear in
// slots 0, 1 and 2. Goods beyond the last slot are not shown. Nothing is taken out of the
// container here; that waits for TakeFromNPC.
void ConversationVM::SetupToBarter(NPC& npc) {
    Container* cn = CreatureContainer(&npc);
    if (!cn) {
        return;
    }
    int next = 0;
    for (int i = 0; i <= cn->MaxCapacity() && next <= TradeSlot::TradeSlotUBound; ++i) {
        ObjectInteraction* obj = cn->GetItemAt(i);
        if (!obj) {
            continue;
        }
        if (TradeSlot* slot = TradeSlot::At(false, next)) {
            slot->Show(*obj);
        }
        ++next;
    }
}

// Fills two parallel runs of stack cells, list index and item ID, for the player's selected slots.
// With slots 1 and 3 selected, offsets 0 and 1 are written in both runs and the result is 2. The
// script must leave room in each run for as many entries as there are slots.
int ConversationVM::ShowInv(int objectCells, int itemCells) {
    int n = 0;
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        TradeSlot* slot = TradeSlot::At(true, i);
        // Here and in the functions below, isSelected() is taken to mean that the slot holds an
        // object, as objectInSlot is used straight after it without a test.
        if (slot && slot->isSelected()) {
            stack.Set(objectCells + n, FindObjectIndexInObjectList(slot->objectInSlot->sceneObject().name()));
            stack.Set(itemCells + n, slot->objectInSlot->item_id);
            ++n;
        }
    }
    return n;
}

// Returns the first selected match on the player's side as an index into the master object list.
// Zero means no match, so the script cannot tell an object at index 0 from none.
int ConversationVM::FindBarter(int itemId) {
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        TradeSlot* slot = TradeSlot::At(true, i);
        if (slot && slot->isSelected() && InCategory(slot->objectInSlot->item_id, itemId, 15)) {
            return FindObjectIndexInObjectList(slot->objectInSlot->sceneObject().name());
        }
    }
    return 0;
}

// Matches the exact item ID, with no categories as in FindBarter. Two selected slots holding 5 and
// 3 of the item put 8 in the count cell and 2 in the slot count cell, write two object indices,
// and return 8.
int ConversationVM::FindBarterTotal(int countCell, int objectCells, int slotCountCell, int itemId) {
    // Both cells serve as running totals in the loop, so whatever the script left in them has to
    // go first.
    stack.Set(countCell, 0);
    stack.Set(slotCountCell, 0);
    int n = 0;
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        TradeSlot* slot = TradeSlot::At(true, i);
        if (!slot || !slot->isSelected() || slot->objectInSlot->item_id != itemId) {
            continue;
        }
        stack.Set(countCell, stack.at(countCell) + slot->objectInSlot->GetQty());
        stack.Set(objectCells + n, FindObjectIndexInObjectList(slot->objectInSlot->sceneObject().name()));
        stack.Set(slotCountCell, stack.at(slotCountCell) + 1);
        ++n;
    }
    return stack.at(countCell);
}

void ConversationVM::TakeFromNPC(NPC* npc, int slotNo) {
    TradeSlot* slot = TradeSlot::At(false, slotNo);
    if (!slot || !slot->isSelected()) {
        return;
    }
    // The object is held by reference before the slot is cleared, because the slot is no longer a
    // way to reach it afterwards.
    ObjectInteraction& obj = *slot->objectInSlot;
    Container* pc = PlayerContainer();
    Container* cn = CreatureContainer(npc);
    // With no room for the player, the object still leaves the creature: it lands at the launch
    // point and the slot is emptied. A completed trade therefore never leaves the goods with the
    // creature for lack of space.
    if (!HasRoom(pc)) {
        PutAtLauncher(obj, npc);
        if (cn) {
            cn->RemoveItemFromContainer(&obj);
        }
        ToWorld(obj);
        slot->clear();
        return;
    }
    if (cn) {
        cn->RemoveItemFromContainer(&obj);
    }
    slot->clear();
    IntoPlayerContainer(obj, *pc);
}

void ConversationVM::TakeFromPC(NPC* npc, int slotNo) {
    TradeSlot* slot = TradeSlot::At(true, slotNo);
    if (!slot || !slot->isSelected()) {
        return;
    }
    ObjectInteraction& obj = *slot->objectInSlot;
    Container* cn = CreatureContainer(npc);
    // A creature that has no container or a full one still costs the player the object, which
    // drops at the launch point instead of going back.
    if (!HasRoom(cn)) {
        PutAtLauncher(obj, npc);
        ToWorld(obj);
    } else {
        // The object becomes a world object even though the creature now carries it, so it is
        // parked at a fixed spot where it will not be seen lying about.
        ToWorld(obj);
        cn->AddItemToContainer(&obj);
        obj.transform().position(glm::vec3(119.0f, 2.1f, 119.0f)); // outside the level
    }
    slot->clear();
}

// Empties every player slot that holds an object, selected or not, unlike the trade itself, which
// takes only selected ones. With `fromCreature` set, each object is first removed from the
// creature's container, so that it is not listed in two containers.
void ConversationVM::ReturnOffered(NPC* npc, bool fromCreature) {
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        TradeSlot* slot = TradeSlot::At(true, i);
        if (!slot || !slot->objectInSlot) {
            continue;
        }
        ObjectInteraction& obj = *slot->objectInSlot;
        if (Container* cn = fromCreature ? CreatureContainer(npc) : nullptr) {
            cn->RemoveItemFromContainer(&obj);
        }
        Container* pc = PlayerContainer();
        slot->clear();
        // Room is tested for each object in turn, since the one before may have filled the last
        // cell. With one free cell and three objects, the first goes back to the player and the
        // other two drop by the creature.
        if (HasRoom(pc)) {
            IntoPlayerContainer(obj, *pc);
            continue;
        }
        PutAtLauncher(obj, npc);
        // An object already under the world marker is a world object and needs no second move.
        if (!UnderObjectMarker(obj)) {
            ToWorld(obj);
        }
    }
}

// For goods that are still only on offer: the creature's container is left untouched.
void ConversationVM::RestorePCsInventory(NPC* npc) {
    ReturnOffered(npc, false);
}

// Differs from RestorePCsInventory in also taking each object off the creature's container.
void ConversationVM::ReturnPlayerSlots(NPC* npc) {
    ReturnOffered(npc, true);
}

void ConversationVM::DoDecline(NPC* npc) {
    ReturnOffered(npc, false);
    // The creature's side needs only clearing, as showing its goods took nothing out of its
    // container. The player's side has to be handed back first.
    ClearTradeSlots(false);
}

// Compares how many slots are selected on each side and ignores value and stack size. One slot
// offered for two gives "Player has the better deal", even if the one holds a large stack.
std::string ConversationVM::Judgement() {
    int npcSide = 0;
    int playerSide = 0;
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        const TradeSlot* theirs = TradeSlot::At(false, i);
        const TradeSlot* mine = TradeSlot::At(true, i);
        npcSide += theirs && theirs->isSelected() ? 1 : 0;
        playerSide += mine && mine->isSelected() ? 1 : 0;
    }
    if (playerSide < npcSide) {
        return "Player has the better deal";
    }
    return playerSide == npcSide ? "It is an even deal" : "NPC has the better deal";
}

// The outcome is a plain draw; what lies in the slots has no influence on it. The last of the five
// strings is the acceptance, the first four are refusals.
engine::Routine ConversationVM::DoOffer(NPC* npc, std::array<int, 5> strings) {
    const int accepted = engine::Random::Range(0, 2);
    stack.result_register = accepted;
    if (accepted == 1) {
        co_await say_op(strings[4], NPC_SAY);
        // The creature's goods go first. That frees cells in its container, so a creature that was
        // full can take as many objects as it has just given.
        for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
            TakeFromNPC(npc, i);
        }
        for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
            TakeFromPC(npc, i);
        }
    } else {
        // After a refusal the goods stay in their slots, so the player can change the offer and
        // try again.
        co_await say_op(strings[static_cast<size_t>(engine::Random::Range(0, 4))], NPC_SAY);
    }
}

// On a draw of 1 the selected goods of the creature pass to the player with nothing given in
// return.
engine::Routine ConversationVM::DoDemand(NPC* npc, int refused, int accepted) {
    const int decision = engine::Random::Range(0, 2);
    if (decision == 1) {
        for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
            TakeFromNPC(npc, i);
        }
        co_await say_op(accepted, NPC_SAY);
    } else {
        co_await say_op(refused, NPC_SAY);
    }
    // The player's own goods go back whatever the outcome. Coming after the demanded goods, they
    // get only the cells those have left free; the rest drop by the creature.
    RestorePCsInventory(npc);
    stack.result_register = decision;
}

// The index leads to a name in the master list, and the slots are compared by that name, player's
// side first. A bad index or an unnamed entry gives null.
TradeSlot* ConversationVM::FindTradeSlotWithItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= ObjectMasterList.size()) {
        return nullptr;
    }
    const std::string& name = ObjectMasterList[static_cast<size_t>(index)];
    if (name.empty()) {
        return nullptr;
    }
    for (int i = 0; i <= TradeSlot::TradeSlotUBound; ++i) {
        TradeSlot* slot = TradeSlot::At(true, i);
        if (slot && slot->objectInSlot && slot->objectInSlot->sceneObject().name() == name) {
            return slot;
        }
    }
    // Runs through at least six indices, so a missing slot among them does not end the search, and
    // beyond that until the first missing slot. With eight slots it looks at 0 to 7 and stops at
    // 8.
    for (int i = 0; TradeSlot::At(false, i) || i < 6; ++i) {
        TradeSlot* slot = TradeSlot::At(false, i);
        if (slot && slot->objectInSlot && slot->objectInSlot->sceneObject().name() == name) {
            return slot;
        }
    }
    return nullptr;
}

void ConversationVM::ClearTradeSlotWithObject(int index) {
    if (TradeSlot* slot = FindTradeSlotWithItem(index)) {
        slot->clear();
    }
}

// Each of the `count` cells holds a master list index on entry and the object's own index
// afterwards. A count of zero touches no cell and returns 0.
int ConversationVM::GiveToNPC(NPC* npc, int firstCell, int count) {
    int result = 0;
    Container* cn = CreatureContainer(npc);
    const GameWorldController* world = GameWorldController::instance;
    for (int i = 0; i < count; ++i) {
        const int index = stack.at(firstCell + i);
        ObjectInteraction* obj = ObjectAt(index);
        if (HasRoom(cn)) {
            if (obj) {
                // The slot is found through the old index, so this comes before the cell is
                // rewritten below.
                ClearTradeSlotWithObject(index);
                if (world && world->InventoryMarker) {
                    obj->transform().position(world->InventoryMarker->transform().position());
                }
                cn->AddItemToContainer(obj);
            }
            result = 1;
        } else if (obj) {
            ClearTradeSlotWithObject(index);
            PutAtLauncher(*obj, npc);
            result = 0;
        }
        if (obj) {
            ToWorld(*obj);
            stack.Set(firstCell + i, obj->ObjectIndex());
        }
    }
    return result;
}

// Gives a whole object or part of a stack. From a stack of 10, a quantity of 3 splits off a new
// stack and leaves 7, while 10 or -1 hands over the stack itself. A quantity of 0 on such a stack
// moves nothing.
void ConversationVM::GivePtrNPC(NPC* npc, int quantity, int cell) {
    const int index = stack.at(cell);
    ObjectInteraction* obj = ObjectAt(index);
    if (!obj) {
        return;
    }
    Container* cn = CreatureContainer(npc);
    // Enchanted objects are never split, and asking for the full count is no split either; both go
    // over whole.
    const bool splittable = obj->isquant != 0 && obj->GetQty() > 1 &&
                            !obj->sceneObject().GetComponent<enchantment_base>() && obj->GetQty() != quantity;
    if (quantity == -1 || !splittable) {
        ClearTradeSlotWithObject(index);
        if (cn) {
            cn->AddItemToContainer(obj);
        }
        if (const GameWorldController* world = GameWorldController::instance; world && world->_ObjectMarker) {
            obj->transform().SetParent(&world->_ObjectMarker->transform());
        }
        ToWorld(*obj);
        Redraw();
    } else if (quantity > 0) {
        // The creature takes the given quantity as a new stack; the rest stays where the source stack was.
        if (ObjectInteraction* part = SplitStack(*obj, quantity)) {
            if (cn) {
                cn->AddItemToContainer(part);
            }
            ToWorld(*part);
            part->transform().position(glm::vec3(119.0f, 2.1f, 119.0f));
        }
        Redraw();
    }
    // After a split this still names the source stack, not the part the creature received.
    stack.Set(cell, FindObjectIndexInObjectList(obj->sceneObject().name()));
}

// Returns 2 when the player's container had no room and 1 otherwise, including when the cell was
// empty and nothing was taken.
int ConversationVM::TakeItemFromNPCCOntainer(NPC* npc, Container* playerContainer, int index) {
    Container* cn = CreatureContainer(npc);
    ObjectInteraction* obj = cn ? cn->GetItemAt(index) : nullptr;
    if (!obj) {
        return 1;
    }
    cn->RemoveItemFromContainer(index);
    GKCharacter* player = GKCharacter::Instance;
    PlayerInventory* inventory = Inventory();
    // Read once, before Pickup or the hand-over below can fill the hand.
    const bool handFree = CurrentObjectInHand() == nullptr;
    if (HasRoom(playerContainer)) {
        // A held object stays in the hand: the taken one goes into the container instead.
        if (handFree && player && inventory) {
            player->Pickup(*obj, *inventory);
        } else {
            IntoPlayerContainer(*obj, *playerContainer);
        }
        return 1;
    }
    if (!UnderObjectMarker(*obj)) {
        ToWorld(*obj);
    }
    PutAtLauncher(*obj, npc);
    RemoveContents(*obj, cn, nullptr);
    // With the container full, an empty hand still takes the object, so it ends up held rather
    // than at the launch point. The result stays 2.
    if (handFree && inventory) {
        CurrentObjectInHand(obj);
        ToInventory(*obj);
    }
    return 2;
}

// An ID below 1000 takes the first match and stops; a category goes on through the whole
// container. The result is that of the last object taken, or 1 when nothing matched.
int ConversationVM::TakeFromNPCByItem(NPC* npc, int itemId) {
    Container* cn = CreatureContainer(npc);
    if (!cn) {
        return 1;
    }
    int result = 1;
    for (int i = 0; i <= cn->MaxCapacity(); ++i) {
        ObjectInteraction* obj = cn->GetItemAt(i);
        if (!obj || !InCategory(obj->item_id, itemId, 16)) {
            continue;
        }
        result = TakeItemFromNPCCOntainer(npc, PlayerContainer(), i);
        if (itemId < 1000) {
            break;
        }
    }
    return result;
}

// The index counts in the level's object list, not in the master list of names that the slot
// functions use.
int ConversationVM::TakeIdFromNPC(NPC* npc, int index) {
    ObjectLoader* list = CurrentObjectList();
    if (!list || index < 0 || static_cast<size_t>(index) >= list->objInfo.size()) {
        engine::Log("Index out of range in take_id_from_npc");
        return 2;
    }
    ObjectInteraction* obj = list->objInfo[static_cast<size_t>(index)].instance.get();
    if (!obj) {
        return 1;
    }
    Container* cn = CreatureContainer(npc);
    GKCharacter* player = GKCharacter::Instance;
    // This is the container on the player object itself, which need not be the one open in the
    // backpack cells.
    Container* own = player ? player->sceneObject().GetComponent<Container>() : nullptr;
    if (HasRoom(own)) {
        if (cn) {
            cn->RemoveItemFromContainer(obj);
        }
        own->AddItemToContainer(obj);
        ToInventory(*obj);
        const PlayerInventory* inventory = Inventory();
        engine::SceneObject* marker = inventory ? inventory->InventoryMarker.get() : nullptr;
        RemoveContents(*obj, cn, marker ? &marker->transform() : nullptr);
        Redraw();
        return 1;
    }
    if (const GameWorldController* world = GameWorldController::instance; world && world->_ObjectMarker) {
        obj->transform().SetParent(&world->_ObjectMarker->transform());
    }
    // Set after the change of parent, so that the launch point is the object's final place.
    PutAtLauncher(*obj, npc);
    if (cn) {
        cn->RemoveItemFromContainer(obj);
    }
    RemoveContents(*obj, cn, nullptr);
    return 2;
}

// Expects a name already in lower case, as the comparisons are exact. Functions without a result
// leave the register as it was; do_offer and do_demand set it themselves.
engine::Routine ConversationVM::RunBarterFunction(std::string name, engine::Ref<NPC> npc) {
    CnvStack& s = stack;
    NPC* creature = npc.get();
    if (name == "setup_to_barter") {
        if (creature) {
            SetupToBarter(*creature);
        }
    } else if (name == "show_inv") {
        s.result_register = ShowInv(ArgVal(1), ArgVal(2));
    } else if (name == "find_barter") {
        s.result_register = FindBarter(ArgVal(1));
    } else if (name == "find_barter_total") {
        s.result_register = FindBarterTotal(ArgVal(1), ArgVal(2), ArgVal(3), ArgVal(4));
    } else if (name == "do_offer") {
        // The cell just below the stack pointer holds the number of arguments. Calls with 5 and 7
        // are treated alike: the first five are the strings, and the other two are not read.
        const int count = s.at(s.stackptr - 1);
        if (count == 5 || count == 7) {
            co_await DoOffer(creature, {ArgVal(1), ArgVal(2), ArgVal(3), ArgVal(4), ArgVal(5)});
        } else {
            engine::Log("uniplemented version of do_offer " + std::to_string(count));
        }
    } else if (name == "do_demand") {
        co_await DoDemand(creature, ArgVal(1), ArgVal(2));
    } else if (name == "do_judgement") {
        co_await say_op(Judgement(), PRINT_SAY);
    } else if (name == "do_decline") {
        DoDecline(creature);
    } else if (name == "give_to_npc") {
        s.result_register = GiveToNPC(creature, ArgVal(1), ArgVal(2));
    } else if (name == "give_ptr_npc") {
        GivePtrNPC(creature, ArgVal(1), ArgVal(2));
    } else if (name == "take_from_npc") {
        s.result_register = TakeFromNPCByItem(creature, ArgVal(1));
    } else if (name == "take_id_from_npc") {
        s.result_register = TakeIdFromNPC(creature, ArgVal(1));
    }
}

} // namespace Hollowmark
