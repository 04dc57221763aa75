// The built-in functions that conversation code calls by name.
#include "conversation/ConversationVM.h"

#include "core/CommonObjectDatLoader.h"
#include "core/GRLoader.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "hud/GKHUD.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "objects/enchantment_base.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace Hollowmark {

namespace {

// The character is taken as unsigned because tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    // A text of nothing but white space ends here; otherwise the missing position would be passed
    // to substr, which throws.
    if (first == std::string::npos) {
        return "";
    }
    // For two spaces, "ab" and one space, the first kept position is 2 and the last is 3, so two
    // characters are copied.
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Negative indices are turned away before the cast, which would make them huge unsigned numbers.
bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// The creatures of the level: every NPC under the world objects' anchor.
std::vector<NPC*> LevelCreatures() {
    // The list is a snapshot of plain pointers that it does not own, so it is meant for use at
    // once and not to be kept across frames. Only direct children of the anchor are looked at.
    std::vector<NPC*> creatures;
    if (engine::SceneObject* marker = GameWorldController::DynamicObjectMarker()) {
        for (engine::Transform* child : marker->transform().children()) {
            if (NPC* npc = child->sceneObject().GetComponent<NPC>()) {
                creatures.push_back(npc);
            }
        }
    }
    return creatures;
}

glm::vec3 FloorCentre(int x, int y) {
    TileMap* map = GKEBase::CurrentTileMap();
    // Without a map the centre comes from a grid of 1.2 units per tile at height 0: tile (2, 3)
    // gives x 3.0 and z 4.2. The tile's y becomes the world's z.
    return map ? map->getTileVector(x, y) : glm::vec3(x * 1.2f + 0.6f, 0.0f, y * 1.2f + 0.6f);
}

// Fighter tiles (x, y) by arena, for fighters 1 to 5.
constexpr int kArenaTiles[4][5][2] = {
    {{37, 25}, {36, 35}, {35, 35}, {35, 36}, {37, 0}},
    {{27, 37}, {27, 36}, {27, 35}, {26, 35}, {35, 0}},
    {{25, 27}, {26, 27}, {27, 27}, {27, 26}, {25, 0}},
    {{36, 27}, {35, 26}, {36, 27}, {35, 26}, {27, 0}},
};


// These names must stay in step with the branches of RunBarterFunction. A name known only there is
// logged as unimplemented and never reaches it; a name known only here does nothing, without a
// message.
bool IsBarterFunction(const std::string& name) {
    static const char* const kBarter[] = {"setup_to_barter", "show_inv",     "find_barter",   "find_barter_total",
                                          "do_offer",        "do_demand",    "do_judgement",  "do_decline",
                                          "give_to_npc",     "give_ptr_npc", "take_from_npc", "take_id_from_npc"};
    return std::find(std::begin(kBarter), std::end(kBarter), name) != std::end(kBarter);
}

} // namespace

// Searches from the front, so of two equal names the first wins. An unknown name gives 0, which
// the scripts also get for "no object".
int ConversationVM::FindObjectIndexInObjectList(const std::string& name) {
    for (size_t i = 0; i < ObjectMasterList.size(); ++i) {
        if (ObjectMasterList[i] == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The reverse of FindObjectIndexInObjectList: index to name, name to scene object, scene object to
// its ObjectInteraction. A failure at any step gives null, so an object renamed since the list was
// built is not found.
ObjectInteraction* ConversationVM::ObjectAt(int index) {
    if (!InRange(index, ObjectMasterList.size()) || ObjectMasterList[static_cast<size_t>(index)].empty() ||
        !instance) {
        return nullptr;
    }
    engine::SceneObject* found = instance->scene().Find(ObjectMasterList[static_cast<size_t>(index)]);
    return found ? found->GetComponent<ObjectInteraction>() : nullptr;
}

engine::Routine ConversationVM::run_imported_function(ImportedFunctions func, engine::Ref<NPC> npc) {
    // The lower-case name is made in its own statement because `func` is moved in the next one,
    // and the order in which call arguments are evaluated is not fixed.
    std::string name = Lower(func.functionName);
    co_await RunFunctionBody(std::move(func), npc, std::move(name));
    // Every built-in costs at least one frame, so a script that calls functions in a loop still
    // lets the game draw.
    co_await engine::NextFrame{};
}

// Returns the new object's master list index, or 0 on failure.
int ConversationVM::DoInvCreate(NPC* npc, int itemId) {
    ObjectLoader* list = CurrentObjectList();
    GameWorldController* world = GameWorldController::instance;
    ObjectLoaderInfo* record = list ? ObjectLoader::newObject(itemId, 0, 0, 1, 256) : nullptr;
    if (!record || !world) {
        engine::Logf("do_inv_create: no free record for item {}", itemId);
        return 0;
    }
    // The record is filled in before CreateNewObject, which receives it.
    record->is_quant = 1;
    record->InUseFlag = 1;
    const glm::vec3 at = world->InventoryMarker ? world->InventoryMarker->transform().position() : glm::vec3(0.0f);
    ObjectInteraction* made =
        ObjectInteraction::CreateNewObject(CurrentTileMap(), *record, list->objInfo, GameWorldController::DynamicObjectMarker(), at);
    // The new object's name has to be in the master list before the lookup at the end, which would
    // otherwise give 0.
    BuildObjectList();
    // Without a creature, or with one that has no container, the object still exists at the
    // holder's position and its index is still returned.
    if (made && npc) {
        if (Container* cn = npc->sceneObject().GetComponent<Container>()) {
            cn->AddItemToContainer(made);
        }
    }
    return made ? FindObjectIndexInObjectList(made->sceneObject().name()) : 0;
}

void ConversationVM::ArenaFight(NPC* /*npc*/, int fighters, int arena) {
    engine::Logf("Setting up a fight with {} in arena {}", fighters, arena);
    Quest* quest = Quest::instance;
    // The count is capped because it indexes both the tile table, five entries to an arena, and
    // ArenaOpponents.
    if (fighters > ArenaFighters) {
        engine::Logf("babl_hack: {} arena fighters asked for; {} fight", fighters, ArenaFighters);
        fighters = ArenaFighters;
    }
    SettingUpFight = true;
    if (quest && quest->QuestVariables.size() > 133) {
        // The stake rises with the number of opponents: three fighters store 15. Selector 3 of
        // babl_hack reads this variable back.
        quest->QuestVariables[133] = fighters * 5;
    }
    if (quest) {
        quest->FightingInArena = true;
    }
    // Arenas 0 to 2 have their own rows; every other number, negatives included, uses the last
    // row.
    const int row = arena >= 0 && arena <= 2 ? arena : 3;
    ObjectLoader* list = CurrentObjectList();
    for (int i = 0; i < fighters && list; ++i) {
        const int x = kArenaTiles[row][i][0];
        const int y = kArenaTiles[row][i][1];
        // An even draw between the two item types, made afresh for each fighter.
        const int itemId = engine::Random::Range(0, 2) == 0 ? 120 : 121;
        ObjectLoaderInfo* record = ObjectLoader::newObject(itemId, 36, 27, 0, 1);
        // A full list ends the setup early; the fighters already placed stay.
        if (!record) {
            engine::Log("babl_hack: no free record for an arena fighter");
            break;
        }
        record->InUseFlag = 1;
        record->npc_attitude = 0;
        record->npc_goal = 5;
        record->npc_hp = 49;
        record->npc_xhome = static_cast<int16_t>(x);
        record->npc_yhome = static_cast<int16_t>(y);
        record->npc_whoami = 102;
        ObjectInteraction* made = ObjectInteraction::CreateNewObject(CurrentTileMap(), *record, list->objInfo,
                                                                     GameWorldController::DynamicObjectMarker(), FloorCentre(x, y));
        if (made) {
            // The same values go on the live object as on the record, so the two agree whatever
            // CreateNewObject carries over.
            made->npc_attitude = 0;
            made->npc_goal = 5;
            made->npc_hp = 49;
            made->npc_xhome = static_cast<int16_t>(x);
            made->npc_yhome = static_cast<int16_t>(y);
            made->npc_whoami = 102;
        }
        if (quest) {
            // Opponents are remembered by record index, in the order they were placed.
            quest->ArenaOpponents[static_cast<size_t>(i)] = record->index;
        }
    }
}

// Compares the lower-case name down one long chain. Arguments count from 1: ArgVal gives a value,
// ArgRef the stack cell behind it, for arguments that are written back. Results travel only
// through the result register, and several branches leave it untouched. `func` is still needed for
// the spelling used in the last log line.
engine::Routine ConversationVM::RunFunctionBody(ImportedFunctions func, engine::Ref<NPC> npc, std::string name) {
    CnvStack& s = stack;
    Quest* quest = Quest::instance;
    GKCharacter* player = GKCharacter::Instance;
    StringController* strings = StringController::instance;
    // Only stores the value; it does not leave the branch, so code after a call to it still runs.
    auto result = [&s](int value) { s.result_register = value; };
    // Used for log lines only; 0 stands for no creature.
    const int whoami = npc ? int{npc->npc_whoami()} : 0;
    // Logs the bad index and also sets the result to 0, so the script does not read a leftover
    // from an earlier call.
    auto outOfRange = [&](const char* what, int index) {
        engine::Logf("Conversation : {} {} {} out of range in {}", whoami, what, index, name);
        s.result_register = 0;
    };

    if (name == "babl_menu") {
        co_await babl_menu(ArgRef(1));
    } else if (name == "babl_fmenu") {
        co_await babl_fmenu(ArgRef(1), ArgRef(2));
    } else if (name == "babl_ask") {
        co_await babl_ask();
    } else if (name == "print") {
        co_await say_op(ArgVal(1), PRINT_SAY);
    } else if (name == "pause") {
        // A negative time does not wait at all, and a very large one is cut to an hour.
        co_await engine::WaitForSecondsRealtime{static_cast<float>(std::clamp(ArgVal(1), 0, 3600))};
    } else if (name == "random") {
        int n = ArgVal(1);
        if (n < 1) {
            engine::Logf("random {} below 1 gives 1", n);
            n = 1;
        }
        // The upper bound is not itself drawn, hence n + 1: random 6 gives 1 to 6. For INT_MAX the
        // addition would overflow, so there the bound stays at n.
        result(n == INT_MAX ? engine::Random::Range(1, n) : engine::Random::Range(1, n + 1));
    } else if (name == "get_quest") {
        const int q = ArgVal(1);
        if (!quest || !InRange(q, quest->QuestVariables.size())) {
            engine::Logf("invalid quest no {}", q);
            result(0);
        } else {
            const int value = quest->QuestVariables[static_cast<size_t>(q)];
            if (_RES == "GK2") {
                engine::Logf("Checking Quest no {} it's value is {}", q, value);
            }
            result(value);
        }
    } else if (name == "set_quest") {
        const int value = ArgVal(1);
        // The value comes first and the quest number second. The result register is not changed,
        // not even for a bad number.
        const int q = ArgVal(2);
        if (_RES == "GK2") {
            engine::Logf("Setting Quest no {} to {}", q, value);
        }
        if (!quest || !InRange(q, quest->QuestVariables.size())) {
            engine::Logf("Setting invalid quest no {}", q);
        } else {
            quest->QuestVariables[static_cast<size_t>(q)] = value;
        }
    } else if (name == "x_clock") {
        const int a = ArgVal(1);
        const int c = ArgVal(2);
        if (!quest || !InRange(c, quest->x_clocks.size())) {
            outOfRange("clock", c);
        } else if (a == 10001) {
            engine::Logf("x_clock returning: {} from {}", quest->x_clocks[static_cast<size_t>(c)], c);
            result(quest->x_clocks[static_cast<size_t>(c)]);
        } else {
            engine::Logf("x_clock setting: {} to {}", c, a);
            quest->x_clocks[static_cast<size_t>(c)] = a;
        }
    } else if (name == "x_traps") {
        const int value = ArgVal(1);
        const int i = ArgVal(2);
        engine::Logf("x_traps :{} {}", value, i);
        if (!quest || !InRange(i, quest->variables.size())) {
            outOfRange("variable", i);
        } else {
            // A value is stored only up to the last index of the array. With 128 variables, 127 is
            // stored and 128 is ignored. 10001 is the request to read.
            if (value <= static_cast<int>(quest->variables.size()) - 1) {
                quest->variables[static_cast<size_t>(i)] = value;
            }
            if (value == 10001) {
                result(quest->variables[static_cast<size_t>(i)]);
            }
        }
    } else if (name == "x_skills") {
        const int mode = ArgVal(1);
        const int skill = ArgVal(2);
        engine::Logf("X_skills ({},{},{},{})", mode, skill, ArgVal(3), ArgVal(4));
        Skills* skills = player ? player->PlayerSkills.get() : nullptr;
        // Scripts number skills from 0 and Skills from 1, so script skills 0 to 19 pass the check
        // below.
        const int sk = skill + 1;
        if (!skills || sk < 1 || sk > 20) {
            outOfRange("skill", skill);
        } else if (_RES == "GK2") {
            // In this game 9999 reads the skill, 10001 trains it, and any other mode becomes the
            // new value.
            if (mode == 9999) {
                result(skills->GetSkill(sk));
            } else if (mode == 10001) {
                // The player needs no test here, since the skills were reached through it.
                // Training costs one point and raises the skill by one step; the result tells the
                // script whether a point was left to spend.
                if (player->TrainingPoints <= 0) {
                    result(0);
                } else {
                    skills->AdvanceSkill(sk, 1);
                    --player->TrainingPoints;
                    result(1);
                }
            } else {
                skills->SetSkill(sk, mode);
                result(skills->GetSkill(sk));
            }
        } else {
            // Outside GK2 the modes mean something else: 10000 advances by 6, 10001 only reads,
            // and any other number is added as an advance instead of being set. The result is the
            // skill afterwards in all three cases.
            if (mode == 10000) {
                engine::Logf("Possibly setting skill to {} {}", skills->GetSkillName(sk), 6);
                skills->AdvanceSkill(sk, 6);
            } else if (mode == 10001) {
                engine::Logf("Returning skill {}", skills->GetSkillName(sk));
            } else {
                engine::Logf("Possibly setting skill to {} {}", skills->GetSkillName(sk), mode);
                skills->AdvanceSkill(sk, mode);
            }
            result(skills->GetSkill(sk));
        }
    } else if (name == "x_exp") {
        if (player) {
            player->AddXP(ArgVal(1));
        }
    } else if (name == "sex") {
        // The first argument is for a female player; the second also serves when there is no
        // player.
        result(player && player->isFemale ? ArgVal(1) : ArgVal(2));
    } else if (name == "length") {
        result(static_cast<int>(StringAt(ArgVal(1)).size()));
    } else if (name == "compare") {
        // Letter case is ignored, but the whole texts must match, spaces included.
        result(Lower(StringAt(ArgVal(1))) == Lower(StringAt(ArgVal(2))) ? 1 : 0);
    } else if (name == "contains") {
        // Both arguments are cells holding string numbers, so there is one step more than in
        // compare, which takes the numbers directly.
        const std::string first = StringAt(s.at(ArgRef(1)));
        const std::string second = StringAt(s.at(ArgRef(2)));
        engine::Logf("checking to see if {} contains {}", first, second);
        // A blank first text never contains anything. Without this test an empty second text would
        // be found in it.
        if (Trim(first).empty()) {
            result(0);
        } else {
            result(Lower(first).find(Lower(second)) != std::string::npos ? 1 : 0);
        }
    } else if (name == "switch_pic") {
        const int p = ArgVal(1);
        GKHUD* hud = GKHUD::instance;
        // Pictures count from 1 for the script and from 0 in the art file, while names start at an
        // offset of 16: 3 shows image 2 and string 19. If the picture cannot be loaded the old one
        // stays, but the name still changes.
        if (hud && hud->ConversationPortraits[1] && p >= 1) {
            GRLoader art(GRLoader::CHARHEAD_GR);
            if (auto texture = art.LoadImageAt(p - 1)) {
                hud->ConversationPortraits[1]->texture(texture);
            }
        }
        if (hud && hud->NPCName && strings) {
            hud->NPCName->text(strings->GetString(7, p + 16));
        }
    } else if (name == "set_likes_dislikes") {
        engine::Logf("set_likes_dislikes({},{})", ArgVal(1), ArgVal(2));
    } else if (name == "x_obj_pos") {
        engine::Logf("x_obj_pos ({},{},{},{},{})", ArgVal(1), ArgVal(2), ArgVal(3), ArgVal(4), ArgVal(5));
    } else if (name == "x_obj_stuff") {
        const int link = ArgRef(4);
        const int owner = ArgRef(6);
        const int quality = ArgRef(7);
        const int itemId = ArgRef(8);
        ObjectInteraction* obj = ObjectAt(s.at(ArgRef(9)));
        if (!obj) {
            engine::Log("Obj not found in x_obj_stuff. Trying the last traded object");
        } else {
            // The cells work both ways: zero or less asks for the field and is overwritten with
            // it, while a positive number is stored in the object. A script therefore cannot set a
            // field to 0.
            if (s.at(link) <= 0) {
                s.Set(link, _RES == "GK2" ? obj->link : obj->link - 512);
            } else {
                // For an object that is not a stack the stored link carries an extra 512, so 5 is
                // kept as 517. A stack keeps the plain number as its count.
                obj->link = obj->isQuant() ? s.at(link) : s.at(link) + 512;
            }
            if (s.at(owner) <= 0) {
                s.Set(owner, obj->owner);
            } else {
                obj->owner = static_cast<int16_t>(s.at(owner));
            }
            if (s.at(quality) <= 0) {
                s.Set(quality, obj->quality);
            } else {
                obj->quality = static_cast<int16_t>(s.at(quality));
            }
            // The item ID can only be read; a positive number in this cell changes nothing.
            if (s.at(itemId) <= 0) {
                s.Set(itemId, obj->item_id);
            }
        }
    } else if (name == "teleport_player") {
        const int level = ArgVal(1);
        const int y = ArgVal(2);
        const int x = ArgVal(3);
        engine::Logf("teleporting to {} {} {}", level, x, y);
        // Nothing moves here. The destination is only noted, with the level turned from counting
        // from 1 to counting from 0, so level 3 is stored as 2.
        Teleport = true;
        TeleportLevel = level - 1;
        TeleportTileX = x;
        TeleportTileY = y;
    } else if (name == "teleport_talker") {
        const int y = ArgVal(1);
        const int x = ArgVal(2);
        if (npc) {
            engine::Logf("moving {} to {} {}", npc->sceneObject().name(), x, y);
            // A navigation agent keeps a position of its own, so it is warped along with the
            // creature. Setting the transform alone is left to creatures without one.
            if (auto* agent = npc->sceneObject().GetComponent<engine::NavMeshAgent>()) {
                agent->Warp(FloorCentre(x, y));
            } else {
                npc->transform().position(FloorCentre(x, y));
            }
        }
    } else if (name == "remove_talker") {
        GameWorldController* world = GameWorldController::instance;
        if (npc) {
            // The agent is switched off before the move, as it could otherwise steer the creature
            // back. The creature is not destroyed, only parked at the inventory holder.
            if (auto* agent = npc->sceneObject().GetComponent<engine::NavMeshAgent>()) {
                agent->enabled(false);
            }
            if (world && world->InventoryMarker) {
                npc->transform().position(world->InventoryMarker->transform().position());
            }
        }
    } else if (name == "set_attitude") {
        const int attitude = ArgVal(1);
        const int who = ArgVal(2);
        // Several creatures can share one number, so the loop does not stop at the first match.
        for (NPC* creature : LevelCreatures()) {
            if (creature->npc_whoami() == who) {
                creature->npc_attitude(static_cast<int16_t>(attitude));
            }
        }
    } else if (name == "set_race_attitude") {
        const int first = ArgVal(1);
        const int attitude = ArgVal(2);
        const int race = ArgVal(3);
        if (npc) {
            engine::Logf("{} Set Race attitude {} {} {}", npc->sceneObject().name(), first, attitude, race);
            const glm::vec3 at = npc->transform().position();
            for (NPC* creature : LevelCreatures()) {
                // Reaches creatures of the given race within 4 units of the speaker. The speaker
                // is at distance 0 and is included if the race fits.
                if (glm::distance(creature->transform().position(), at) > 4.0f || creature->GetRace() != race) {
                    continue;
                }
                creature->npc_attitude(static_cast<int16_t>(attitude));
                // Attitude 0 also sets the target and the goal, so the creatures act on it at
                // once. Arena fighters get the same attitude and goal.
                if (attitude == 0) {
                    creature->npc_gtarg(5);
                    creature->npc_goal(5);
                }
            }
        }
    } else if (name == "gronk_door") {
        const int action = ArgVal(1);
        const int y = ArgVal(2);
        const int x = ArgVal(3);
        // Doors are found by name, with both tile numbers padded to three digits: tile (7, 32) is
        // door_007_032.
        engine::SceneObject* door = scene().Find(fmt::format("door_{:03}_{:03}", x, y));
        DoorControl* control = door ? door->GetComponent<DoorControl>() : nullptr;
        if (!door) {
            engine::Logf("Unable to find door to gronk  at {} {}", x, y);
            result(0);
        } else if (!control) {
            engine::Logf("{} Unable to find doorcontrol to gronk  at {} {}", s.instrp, x, y);
            result(0);
        } else {
            if (action != 0) {
                control->CloseDoor(1.3f);
                control->LockDoor();
            } else {
                control->UnlockDoor(false);
                control->OpenDoor(1.3f);
            }
            // The result comes from the door's quality after the action: 0 when it has none left,
            // 1 otherwise.
            result(control->quality() != 0 ? 1 : 0);
        }
    } else if (name == "place_object") {
        const int y = ArgVal(1);
        const int x = ArgVal(2);
        const int index = ArgVal(3);
        // The index counts in the level's object list. Only the position changes; an object lying
        // in a container is not taken out of it.
        if (ObjectInteraction* obj = ObjectLoader::getObjectIntAt(index)) {
            obj->transform().position(FloorCentre(x, y));
        } else {
            outOfRange("list index", index);
        }
    } else if (name == "do_inv_create") {
        result(DoInvCreate(npc.get(), ArgVal(1)));
    } else if (name == "do_inv_delete") {
        const int itemId = ArgVal(1);
        Container* cn = npc ? npc->sceneObject().GetComponent<Container>() : nullptr;
        // Deletes one object, the one findItemOfType gives. It leaves the container before it is
        // consumed, so that the container does not go on listing it. Finding none is not an error.
        if (ObjectInteraction* obj = cn ? cn->findItemOfType(itemId) : nullptr) {
            cn->RemoveItemFromContainer(obj);
            obj->consumeObject();
        }
    } else if (name == "set_inv_quality") {
        const int quality = ArgVal(1);
        const int index = ArgVal(2);
        ObjectLoader* list = CurrentObjectList();
        // This index counts in the level's object list, whereas check_inv_quality and count_inv go
        // through the master list of names.
        if (!list || !InRange(index, list->objInfo.size())) {
            engine::Log("itemIndex out of range in set_inv_quality");
        } else if (ObjectInteraction* obj = ObjectLoader::getObjectIntAt(index)) {
            obj->quality = static_cast<int16_t>(quality);
        }
    } else if (name == "check_inv_quality") {
        ObjectInteraction* obj = ObjectAt(ArgVal(1));
        result(obj ? obj->quality : 0);
    } else if (name == "count_inv") {
        ObjectInteraction* obj = ObjectAt(ArgVal(1));
        result(obj ? obj->GetQty() : 0);
    } else if (name == "find_inv") {
        const int inventory = ArgVal(1);
        const int itemId = ArgVal(2);
        // The two inventories answer differently: the player's gives 1 or 0, the creature's gives
        // the master list index of the object found, or 0. Categories work for the player only.
        if (inventory == 1) {
            PlayerInventory* inv = player ? player->playerInventory.get() : nullptr;
            bool found = false;
            if (inv && itemId < 1000) {
                found = inv->findObjInteractionByID(itemId) != nullptr;
            } else if (inv) {
                // A category is tried ID by ID: 1002 starts at 32 and ends at 48. The 64-bit
                // arithmetic and the limits of 0 and 1023 keep odd script values from overflowing
                // or reaching the search.
                const int64_t from = (int64_t{itemId} - 1000) * 16;
                for (int64_t id = from; id <= from + 16 && !found; ++id) {
                    found = id >= 0 && id < 1024 && inv->findObjInteractionByID(static_cast<int>(id)) != nullptr;
                }
            }
            engine::Log("PC version of find_inv.");
            result(found ? 1 : 0);
        } else if (inventory == 0) {
            Container* cn = npc ? npc->sceneObject().GetComponent<Container>() : nullptr;
            int index = 0;
            // The container is tested in the loop condition, so a creature without one gives 0.
            for (int slot = 0; cn && slot <= cn->MaxCapacity(); ++slot) {
                ObjectInteraction* obj = cn->GetItemAt(slot);
                if (obj && obj->item_id == itemId) {
                    index = FindObjectIndexInObjectList(obj->sceneObject().name());
                    break;
                }
            }
            result(index);
        } else {
            result(0);
        }
    } else if (name == "identify_inv") {
        const int stringCell = ArgRef(2);
        ObjectInteraction* obj = ObjectAt(s.at(ArgRef(4)));
        if (!obj) {
            result(0);
        } else {
            const GameWorldController* world = GameWorldController::instance;
            int value = 0;
            // An item with no entry in the properties is worth 0, but its name is still written.
            if (world && world->commonObject && InRange(obj->item_id, world->commonObject->properties.size())) {
                value = world->commonObject->properties[static_cast<size_t>(obj->item_id)].Value;
            }
            // Value times count, so four items worth 30 give 120. The product is formed in 64
            // bits, as a large stack could overflow an int multiplication.
            const int total = static_cast<int>(static_cast<int64_t>(value) * obj->GetQty());
            if (stringCell >= 0) {
                std::string objectName;
                // An enchanted object shows its own description in place of the plain item name.
                if (auto* enchanted = obj->sceneObject().GetComponent<enchantment_base>()) {
                    objectName = enchanted->DisplayEnchantment;
                } else if (strings) {
                    objectName = strings->GetSimpleObjectNameGK(obj->item_id);
                }
                s.Set(stringCell, AddString(objectName));
            }
            result(total);
        }
    } else if (name == "take_from_npc_inv") {
        const int position = ArgVal(1);
        Container* cn = npc ? npc->sceneObject().GetComponent<Container>() : nullptr;
        // Positions count from 1, so position 1 is cell 0 and the highest valid one is
        // MaxCapacity() + 1. Despite the function's name nothing is taken: the script gets the
        // object's index, or 0 for an empty cell.
        if (!cn || position < 1 || position - 1 > cn->MaxCapacity()) {
            outOfRange("position", position);
        } else {
            ObjectInteraction* obj = cn->GetItemAt(position - 1);
            result(obj ? FindObjectIndexInObjectList(obj->sceneObject().name()) : 0);
        }
    } else if (name == "babl_hack") {
        const int selector = ArgVal(1);
        switch (selector) {
        case 0:
            // A fight with the speaker alone, who becomes opponent 0. Selector 2 sets up fights
            // with newly made opponents.
            SettingUpFight = true;
            if (quest) {
                quest->ArenaOpponents[0] = npc ? npc->ObjectIndex() : 0;
                quest->FightingInArena = true;
            }
            break;
        case 1: result(quest && quest->FightingInArena ? 1 : 0); break;
        // A negative number of fighters is raised to 0.
        case 2: ArenaFight(npc.get(), std::max(0, ArgVal(2)), ArgVal(3)); break;
        case 3: result(quest && quest->QuestVariables.size() > 133 ? quest->QuestVariables[133] : 0); break;
        default: engine::Logf("Unimplemented babl hack {}", selector); break;
        }
    } else if (IsBarterFunction(name)) {
        co_await RunBarterFunction(name, npc);
    } else {
        // An unknown function does not stop the conversation. The result register keeps its last
        // value, so the script reads on with that.
        engine::Logf("Conversation : {}unimplemented function {} instr at {}", whoami, func.functionName, s.instrp);
    }
    co_return;
}

} // namespace Hollowmark
