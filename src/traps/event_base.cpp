/*
 * Turns 16-byte rows of the scheduled-event archive into changes to the current level: creatures
 * get goals, homes, hit points or attitudes, and triggers on a tile are fired. Make picks a class
 * from the type byte, InitRawData decodes the row, and Process tests it, runs ExecuteEvent and
 * ends with PostEvent, which may mark the row as used up. All rows share the static gate
 * Executing, which a condition row sets for those after it, so the order of rows within a block
 * matters. Creatures and triggers are looked up afresh at each run.
 */
#include "traps/event_base.h"

#include "creatures/NPC.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "traps/trigger_base.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

// One gate serves every row object, so blocks must be run one after another, with the gate opened
// again before each.
bool event_base::Executing = true;

namespace {

constexpr int kFirstStaticEntry = 256;
constexpr int kLastMobileEntry = 256;

bool OnMap(int x, int y) {
    return x >= 0 && x <= TileMap::TileMapSizeX && y >= 0 && y <= TileMap::TileMapSizeY;
}

// Places a creature on a tile and makes the tile its home; a tile off the map is skipped.
void PlaceAtHome(NPC& npc, int x, int y) {
    if (!OnMap(x, y)) {
        engine::Logf("scheduled event: home {},{} is off the map", x, y);
        return;
    }
    // Without a tile map the creature is not moved, but its home is still set below.
    if (TileMap* map = GKClass::CurrentTileMap()) {
        npc.transform().position(map->getTileVector(x, y));
    }
    npc.npc_xhome(static_cast<int16_t>(x));
    npc.npc_yhome(static_cast<int16_t>(y));
}

// Collects the matching creatures before the caller changes any of them, so moving one cannot
// disturb the scan. The result is empty when there is no current object list.
template <typename Match>
std::vector<NPC*> FindCreatures(Match match) {
    std::vector<NPC*> found;
    ObjectLoader* list = GKClass::CurrentObjectList();
    if (!list) {
        return found;
    }
    // Signed arithmetic matters for an empty list: size 0 gives last = -1 and the loop does not
    // run. A list of 100 entries gives 99, one of 1000 gives 256.
    const int last = std::min<int>(kLastMobileEntry, static_cast<int>(list->objInfo.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        ObjectInteraction* obj = list->objInfo[static_cast<size_t>(i)].instance.get();
        NPC* npc = obj ? obj->sceneObject().GetComponent<NPC>() : nullptr;
        if (npc && match(*npc)) {
            // UpdatePosition must come before ObjectTileX is read; otherwise the test would use
            // whatever the field held before the call.
            obj->UpdatePosition();
            if (obj->ObjectTileX != TileMap::ObjectStorageTile) {
                found.push_back(npc);
            }
        }
    }
    return found;
}

void AppendNumber(std::string& text, const char* label, int value) {
    text += label;
    text += std::to_string(value);
}

} // namespace

// An unknown type gets a plain event_base, never null, so the caller can use the result without a
// check. The object holds only zeros until InitRawData fills it.
std::unique_ptr<event_base> event_base::Make(int type) {
    switch (type) {
    case RowTypeSetNPCGoal: return std::make_unique<event_set_goal>();
    case RowTypeSetNPCGOAL_Alt: return std::make_unique<event_set_goal_alt>();
    case RowTypeMoveNPC: return std::make_unique<event_move_npc>();
    case RowTypePlaceNPC: return std::make_unique<event_place_npc>();
    case RowTypeKillNPC: return std::make_unique<event_kill_npc>();
    case RowTypeKillNPCorRace: return std::make_unique<event_kill_npc_or_race>();
    case RowTypeFireTriggers: return std::make_unique<event_fire_triggers>();
    case RowTypeScheduled: return std::make_unique<event_scheduled>();
    case RowTypeCondition: return std::make_unique<event_conditional>();
    case RowTypeRemoveNPC: return std::make_unique<event_remove_npc>();
    case RowTypeRaceAttidude: return std::make_unique<event_set_race_attitude>();
    case RowTypeSetProps: return std::make_unique<event_set_npc_props>();
    default: return std::make_unique<event_base>();
    }
}

bool event_base::InitRawData(int blockNo, size_t start, std::span<const uint8_t> data) {
    // The start is compared first because the sizes are unsigned: with 10 bytes and start 12, 10 -
    // 12 would wrap to a huge number and pass the second test.
    if (start > data.size() || data.size() - start < RowBytes) {
        return false;
    }
    for (size_t i = 0; i < RowBytes; ++i) {
        RawData[i] = data[start + i];
    }
    BlockNo = blockNo;
    // The level byte is one higher than the level: 6 means level 5, and 241 gives 240, a group
    // code that IsLevel knows.
    LevelNo = b(0) - 1;
    type = b(2);
    x_clock = b(14);
    return true;
}

void event_base::Process() {
    // A row held back by the gate, level or clock does not reach PostEvent, so it stays and is
    // tried again on the next run.
    if (Executing && CheckCondition()) {
        ExecuteEvent();
        PostEvent();
    }
}

void event_base::PostEvent() {
    // The group codes 240, 246 and 254 lie above 80, so their rows are kept: one for 240 that ran
    // on level 32 can run again on 33. A row for level 5 is spent after one run.
    if (LevelNo <= 80) {
        clear = true;
    }
}

std::string event_base::ReportEventDetails() const {
    std::string text = "\tEvent Type = " + std::to_string(type) + " " + EventName() + summary() + "\n\t\t";
    for (const int16_t byte : RawData) {
        text += std::to_string(byte) + ",";
    }
    return text;
}

std::string event_base::summary() const {
    return "\n\t\tLevelNo=" + std::to_string(LevelNo) + "\n\t\tXclock=" + std::to_string(x_clock);
}

bool event_base::CheckCondition() const {
    return LevelTest() && xclocktest();
}

void event_base::ExecuteEvent() {
    engine::Logf("Event type :{}", type);
}

bool event_base::LevelTest() const {
    const GameWorldController* world = GameWorldController::instance;
    return world && IsLevel(world->LevelNo);
}

// Tries an exact match, then the group codes, whose ranges include both ends: 246 accepts levels 8
// and 15 but not 16.
bool event_base::IsLevel(int levelNoToTest) const {
    if (LevelNo == levelNoToTest) {
        return true;
    }
    switch (LevelNo) {
    case 240: return levelNoToTest == 32 || levelNoToTest == 33;
    case 246: return levelNoToTest >= 8 && levelNoToTest <= 15;
    case 254: return levelNoToTest >= 56 && levelNoToTest <= 58;
    default: return false;
    }
}

// A clock byte of 0 means no clock condition. Otherwise the block number picks the clock and the
// match is exact: a row for 3 in block 2 passes while x_clocks[2] is 3, but not once it is 4.
bool event_base::xclocktest() const {
    if (x_clock == 0) {
        return true;
    }
    const Quest* quest = Quest::instance;
    if (!quest || BlockNo < 0 || static_cast<size_t>(BlockNo) >= quest->x_clocks.size()) {
        return false;
    }
    return quest->x_clocks[static_cast<size_t>(BlockNo)] == x_clock;
}

std::vector<NPC*> event_base::findNPC(int WhoAmI) {
    return FindCreatures([WhoAmI](NPC& npc) { return npc.npc_whoami() == WhoAmI; });
}

std::vector<NPC*> event_base::findRace(int Race) {
    return FindCreatures([Race](NPC& npc) { return npc.GetRace() == Race; });
}

// ---- Always

void event_always::Process() {
    // Executing is not consulted, so a condition row that closed the gate does not stop this kind
    // of row; the level and clock tests still apply.
    if (CheckCondition()) {
        ExecuteEvent();
        PostEvent();
    }
}

std::string event_set_goal::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, b(3) != 0 ? "\n\t\tRace=" : "\n\t\tWhoAmI=", b(4));
    AppendNumber(text, ",Goal=", b(5));
    AppendNumber(text, ",GTarg=", b(6));
    return text;
}

// Byte 3 decides how byte 4 is read: bytes 0 and 12 select creatures whose whoami is 12, bytes 1
// and 12 those of race 12.
void event_set_goal::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (NPC* npc : b(3) != 0 ? findRace(b(4)) : findNPC(b(4))) {
        npc->npc_goal(static_cast<int16_t>(b(5)));
        npc->npc_gtarg(static_cast<int16_t>(b(6)));
    }
}

// Puts the block's gate back in front of the inherited Process. The empty PostEvent is inherited
// too, so the row is kept after it runs.
void event_set_goal_alt::Process() {
    if (Executing) {
        event_always::Process();
    }
}

// ---- Creatures

std::string event_move_npc::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tTileX=", b(3));
    AppendNumber(text, ",TileY=", b(4));
    AppendNumber(text, ",WhoAmI=", b(6));
    return text;
}

// event_place_npc inherits this unchanged, so row types 2 and 254 act alike. Creatures that share
// the whoami all end up on the same tile.
void event_move_npc::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (NPC* npc : findNPC(b(6))) {
        PlaceAtHome(*npc, b(3), b(4));
    }
}

std::string event_kill_npc::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tWhoAmI=", b(4));
    return text;
}

void event_kill_npc::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (NPC* npc : findNPC(b(4))) {
        // Only the hit points change here; the row does not take the object out of the list.
        npc->npc_hp(-1);
    }
}

std::string event_kill_npc_or_race::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tIsNPC=", b(5));
    AppendNumber(text, b(5) == 1 ? ",WhoAmI=" : ",Race=", b(4));
    return text;
}

void event_kill_npc_or_race::ExecuteEvent() {
    event_base::ExecuteEvent();
    // Only a byte 5 of exactly 1 selects by whoami; 0 or 2 selects by race. In event_set_goal the
    // sense is reversed: there a non-zero flag means race.
    for (NPC* npc : b(5) == 1 ? findNPC(b(4)) : findRace(b(4))) {
        npc->npc_hp(-1);
    }
}

std::string event_remove_npc::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tWhoAmI=", b(4));
    return text;
}

void event_remove_npc::ExecuteEvent() {
    event_base::ExecuteEvent();
    const GKCharacter* player = GKCharacter::Instance;
    const PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
    if (!inventory || !inventory->InventoryMarker) {
        return;
    }
    // Removal is a move to the inventory marker's position: the object is not destroyed, and its
    // home tile and goal stay as they were.
    for (NPC* npc : findNPC(b(4))) {
        npc->transform().position(inventory->InventoryMarker->transform().position());
    }
}

std::string event_set_race_attitude::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tRace=", b(4));
    AppendNumber(text, ",Attitude=", b(5));
    return text;
}

void event_set_race_attitude::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (NPC* npc : findRace(b(4))) {
        npc->npc_attitude(static_cast<int16_t>(b(5)));
    }
}

std::string event_set_npc_props::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tWhoAmI=", WhoAmI());
    AppendNumber(text, ",Goal=", b(3));
    AppendNumber(text, ",HomeX=", HomeX());
    AppendNumber(text, ",HomeY=", HomeY());
    return text;
}

// Rows come in two layouts. A non-zero byte 5 is itself the whoami, with the home in bytes 6 and
// 7; a zero there moves the three values to bytes 7, 8 and 9. So bytes 5 to 7 of 20, 30, 31 and
// bytes 5 to 9 of 0, 0, 20, 30, 31 both send whoami 20 to tile 30,31.
void event_set_npc_props::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (NPC* npc : findNPC(WhoAmI())) {
        PlaceAtHome(*npc, HomeX(), HomeY());
        // The goal is set even when PlaceAtHome skipped a tile off the map.
        npc->npc_goal(static_cast<int16_t>(b(3)));
    }
}

// ---- Triggers

std::string event_fire_triggers::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tTileX=", b(3));
    AppendNumber(text, ",TileY=", b(4));
    return text;
}

namespace {

// Every trigger of the current list from entry 256 on lying on the tile, of the item type when one is given.
std::vector<trigger_base*> TriggersOnTile(int x, int y, int itemType) {
    std::vector<trigger_base*> found;
    ObjectLoader* list = GKClass::CurrentObjectList();
    if (!list) {
        return found;
    }
    for (size_t i = kFirstStaticEntry; i < list->objInfo.size(); ++i) {
        const ObjectLoaderInfo& info = list->objInfo[i];
        ObjectInteraction* obj = info.instance.get();
        // The tile is read from the list record, whereas FindCreatures reads it from the live
        // object.
        if (!obj || info.ObjectTileX != x || info.ObjectTileY != y || !ObjectLoader::isTrigger(info)) {
            continue;
        }
        if (itemType >= 0 && obj->GetItemType() != itemType) {
            continue;
        }
        if (trigger_base* trigger = obj->sceneObject().GetComponent<trigger_base>()) {
            found.push_back(trigger);
        }
    }
    return found;
}

} // namespace

void event_fire_triggers::ExecuteEvent() {
    event_base::ExecuteEvent();
    GKCharacter* player = GKCharacter::Instance;
    // The triggers are gathered before the first one fires, so the object list is not being walked
    // while their traps run. An item type of -1 lets every kind of trigger through.
    for (trigger_base* trigger : TriggersOnTile(b(3), b(4), -1)) {
        trigger->Activate(player ? &player->sceneObject() : nullptr);
    }
}

// Fires only the scheduled triggers on the tile and gives them no source, where the parent class
// passes the player.
void event_scheduled::ExecuteEvent() {
    event_base::ExecuteEvent();
    for (trigger_base* trigger : TriggersOnTile(b(3), b(4), ObjectInteraction::A_SCHEDULED_TRIGGER)) {
        trigger->Activate(nullptr);
    }
}

// ---- Condition

void event_conditional::Process() {
    // Assigns the gate without regard to its old value: of two condition rows in succession the
    // later one decides, and one that holds reopens a closed gate.
    Executing = CheckCondition();
}

std::string event_conditional::summary() const {
    std::string text = event_base::summary();
    AppendNumber(text, "\n\t\tIsQuest=", b(4));
    AppendNumber(text, ",Variable=", b(3));
    AppendNumber(text, ",TargetValue=", b(8));
    return text;
}

bool event_conditional::CheckCondition() const {
    const Quest* quest = Quest::instance;
    if (!quest) {
        return false;
    }
    const auto variable = static_cast<size_t>(b(3));
    int value = 0;
    if (b(4) == 1) {
        if (variable >= quest->QuestVariables.size()) {
            engine::Logf("scheduled event: quest variable {} is out of range", variable);
            return false;
        }
        value = quest->QuestVariables[variable];
    } else {
        if (variable >= quest->variables.size()) {
            engine::Logf("scheduled event: variable {} is out of range", variable);
            return false;
        }
        value = quest->variables[variable];
    }
    // Level and clock count towards the result, so a condition row for another level closes the
    // gate even when its variable matches. Byte 8 is at most 255, so a variable of 300 never does.
    return value == b(8) && xclocktest() && LevelTest();
}

} // namespace Hollowmark
