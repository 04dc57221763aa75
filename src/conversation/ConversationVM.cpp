// Starting and ending a conversation, the machine's routine, and the memory it binds.
#include "conversation/ConversationVM.h"

#include "core/BytLoader.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "cutscenes/MusicController.h"
#include "hud/ConversationButton.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "shell/ScreenControlsManager.h"
#include "world/GameClock.h"
#include "traps/event_processor.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Hollowmark {

std::vector<ConversationVM::cnvHeader> ConversationVM::conv;
bool ConversationVM::VMLoaded = false;
ConversationVM* ConversationVM::instance = nullptr;
bool ConversationVM::InConversation = false;
// Holds the creature's npc_whoami, which also keys the saved globals, while currConv is the index
// into conv. The two can differ: in GK2 a whoami of 7 gives 7 here and 8 in currConv.
int ConversationVM::CurrentConversation = 0;
bool ConversationVM::WaitingForInput = false;
bool ConversationVM::WaitingForMore = false;
bool ConversationVM::WaitingForTyping = false;
bool ConversationVM::EnteringQty = false;
int ConversationVM::PlayerAnswer = 0;
std::string ConversationVM::PlayerTypedAnswer;
bool ConversationVM::usingBablF = false;
std::array<int, 10> ConversationVM::bablf_array{};
int ConversationVM::bablf_ans = 0;
std::vector<std::string> ConversationVM::ObjectMasterList;

namespace {
// Puts the machine's static state back to its initial values. A static added to the class needs a
// line here too, or its old value outlives the reset. conv and VMLoaded go together: with the flag
// false, the next RunConversation reads the archive again.
const bool registered = engine::Statics::Register([] {
    ConversationVM::conv.clear();
    ConversationVM::VMLoaded = false;
    ConversationVM::instance = nullptr;
    ConversationVM::InConversation = false;
    ConversationVM::CurrentConversation = 0;
    ConversationVM::WaitingForInput = false;
    ConversationVM::WaitingForMore = false;
    ConversationVM::WaitingForTyping = false;
    ConversationVM::EnteringQty = false;
    ConversationVM::PlayerAnswer = 0;
    ConversationVM::PlayerTypedAnswer.clear();
    ConversationVM::usingBablF = false;
    ConversationVM::bablf_array = {};
    ConversationVM::bablf_ans = 0;
    ConversationVM::ObjectMasterList.clear();
});

StringController* Strings() {
    return StringController::instance;
}

void AddToMessageScroll(const std::string& text) {
    if (GKHUD* hud = GKHUD::instance; hud && hud->MessageScroll) {
        hud->MessageScroll->Add(text);
    }
}

void ClearScroll(const engine::Ref<ScrollController>& scroll) {
    if (scroll) {
        scroll->Clear();
    }
}

// The picture already shown stays when the portrait is missing, the image number is negative or
// the image fails to load.
void SetPortrait(GKHUD& hud, size_t which, int fileNo, int image) {
    if (!hud.ConversationPortraits[which] || image < 0) {
        return;
    }
    GRLoader art(fileNo);
    if (auto texture = art.LoadImageAt(image)) {
        hud.ConversationPortraits[which]->texture(texture);
    }
}

} // namespace

void ConversationVM::Awake() {
    instance = this;
}

void ConversationVM::OnDestroy() {
    // Only the registered machine clears the pointer, so destroying an older one does not
    // unregister a newer one that has since awakened.
    if (instance == this) {
        instance = nullptr;
    }
}

// Null when currConv lies outside the table, which callers treat as having no conversation. The
// pointer leads into conv, so it must not be kept across anything that may refill that vector.
const ConversationVM::cnvHeader* ConversationVM::Current() const {
    return currConv >= 0 && currConv < static_cast<int>(conv.size()) ? &conv[static_cast<size_t>(currConv)] : nullptr;
}

std::string ConversationVM::StringAt(int n) const {
    const cnvHeader* h = Current();
    return h && Strings() ? Strings()->GetString(h->StringBlock, n) : std::string();
}

// The result is the new string's number in the running conversation's block, which is how scripts
// refer to text; it is 0 when no conversation or string controller is there.
int ConversationVM::AddString(const std::string& text) const {
    const cnvHeader* h = Current();
    return h && Strings() ? Strings()->AddString(h->StringBlock, text) : 0;
}

// Arguments are passed by reference: the stack cell holds the index of the cell with the value.
// The top cell is passed over, so with stackptr at 210 argument 1 is read from cell 208 and
// argument 2 from 207.
int ConversationVM::ArgRef(int k) const {
    return stack.at(stack.stackptr - 1 - k);
}

// Follows the reference: if cell 208 holds 32, argument 1 is the content of cell 32. A bad
// reference gives 0 through the checks in at().
int ConversationVM::ArgVal(int k) const {
    return stack.at(ArgRef(k));
}

void ConversationVM::InitConvVM() {
    const std::string path = GameModel::CurrentModel().BasePath + "DATA" + sep() + "CNV.ARK";
    if (_RES == "GK2") {
        LoadCnvArkGK2(path);
    } else {
        LoadCnvArk(path);
    }
    // Set whatever the loader returns, so RunConversation does not try the archive again for later
    // conversations.
    VMLoaded = true;
}

bool ConversationVM::StartTalk(NPC& npc) {
    GameWorldController* world = GameWorldController::instance;
    // The world controller's machine goes first; the last one awakened serves only when the world
    // or its machine is missing.
    ConversationVM* vm = world && world->convVM ? world->convVM.get() : instance;
    if (!vm) {
        return false;
    }
    vm->RunConversation(npc);
    return true;
}

// Chooses the conversation, sets up the screen, halts game time and starts the machine's routine,
// then returns while that routine goes on. What is changed here for the length of the talk is put
// back by EndConversation, so a new change needs its counterpart there.
void ConversationVM::RunConversation(NPC& npc) {
    GKHUD* hud = GKHUD::instance;
    if (!VMLoaded) {
        InitConvVM();
        GameWorldController* world = GameWorldController::instance;
        if (_RES == "GK2" && hud && hud->GK2ConversationBG && world && world->bytloader) {
            if (auto backdrop = world->bytloader->LoadImageAt(BytLoader::CONV_BYT)) {
                hud->GK2ConversationBG->texture(backdrop);
            }
        }
    }
    const int whoami = npc.npc_whoami();
    std::string name;
    // A creature with a whoami uses that slot, moved up by one in GK2: 7 gives slot 7, or 8 in
    // GK2. One without shares a slot with its kind, at item_id + 192 in either game, so item 70
    // gives slot 262.
    if (whoami != 0) {
        currConv = whoami + (_RES == "GK2" ? 1 : 0);
    } else {
        currConv = npc.item_id() + 192;
    }
    // Creatures with a whoami of 0, or of 256 and up, go by their object's name. The others, and
    // those whose object name comes back empty, get string whoami + 16 of block 7 further down, so
    // whoami 7 reads string 23.
    if (whoami == 0 || whoami >= 256) {
        name = Strings() ? Strings()->GetSimpleObjectNameGK(npc.item_id()) : std::string();
    }
    const cnvHeader* h = Current();
    // Refusals are settled before the mode, the panels or the time scale change, so this early
    // return has none of those to undo. An empty archive slot shows itself by a CodeSize of 0.
    if (!h || h->CodeSize == 0 || whoami == 255 ||
        (_RES == "GK2" && (npc.npc_goal() == 5 || npc.npc_goal() == 9))) {
        AddToMessageScroll(Strings() ? Strings()->GetString(7, 1) : std::string());
        return;
    }
    if (name.empty() && Strings()) {
        name = Strings()->GetString(7, whoami + 16);
    }
    GKCharacter* player = GKCharacter::Instance;
    if (hud) {
        if (hud->NPCName) {
            hud->NPCName->text(name);
        }
        if (hud->PCName && player) {
            hud->PCName->text(player->CharName);
        }
    }
    Character::InteractionMode = Character::InteractionModeInConversation;
    InteractionModeControl::UpdateNow = true;
    CurrentConversation = whoami;
    InConversation = true;
    if (hud) {
        hud->RefreshPanels(GKHUD::HUD_MODE_CONV);
        ClearScroll(hud->Conversation_tl);
        ClearScroll(hud->MessageScroll);
        hud->RefreshPanels(GKHUD::HUD_MODE_CONV);
        if (player) {
            // The head images hold the female set five places after the male one: Body 2 gives
            // image 2, or 7 for a female character.
            SetPortrait(*hud, 0, GRLoader::HEADS_GR, player->Body + (player->isFemale ? 5 : 0));
        }
        if (_RES == "GK2") {
            if (hud->ConversationPortraits[1]) {
                if (auto portrait = npc.GK2NPCPortrait()) {
                    hud->ConversationPortraits[1]->texture(portrait);
                }
            }
        } else {
            // Whoami 1 to 28 have their own heads, at images 0 to 27. The rest are drawn by kind:
            // item 70 gives generic head 6, and item 130 would give 66, which is past the limit of
            // 60 and becomes 0. An item below 64 gives a negative number, and SetPortrait then
            // changes nothing.
            if (whoami >= 1 && whoami <= 28) {
                SetPortrait(*hud, 1, GRLoader::CHARHEAD_GR, whoami - 1);
            } else {
                const int generic = npc.item_id() - 64;
                SetPortrait(*hud, 1, GRLoader::GENHEAD_GR, generic < 60 ? generic : 0);
            }
        }
        if (hud->window) {
            hud->window->SwitchFromMouseLook();
        }
        ClearScroll(hud->MessageScroll);
    }
    ClearConversationOptions();
    ClearTradeSlots(false);
    if (player && player->playerMotor) {
        player->playerMotor->enabled(false);
    }
    if (MusicController::instance) {
        MusicController::instance->InMap = true;
    }
    // The list must stand before the routine starts, since its indexes are what ObjectAt resolves.
    BuildObjectList();
    DisplayInstructionSet();
    engine::Time::timeScale = 0.0f;
    // EndConversation acts on these two flags, so leftovers from the previous talk must be cleared
    // before the script can set them.
    Teleport = false;
    SettingUpFight = false;
    // Stopping comes before starting: the other way round would stop the new conversation too.
    StopAllRoutines();
    StartRoutine(RunConversationVM(engine::Ref<NPC>(&npc)));
}

// Builds a table of object names in two parts: indexes 0 to 1023 match the slots of the level's
// object list, and the inventory's objects follow from 1024 in child order. The first part keeps
// its full length, with empty names for slots without an instance, so that an inventory index does
// not depend on how full the level is.
void ConversationVM::BuildObjectList() {
    GameWorldController* world = GameWorldController::instance;
    ObjectLoader* list = CurrentObjectList();
    if (list) {
        ObjectLoader::UpdateObjectList(CurrentTileMap(), list);
    }
    std::vector<std::string> names(1024);
    if (list) {
        // Takes the shorter length, so a short list is not read past its end and a long one cannot
        // spill into the inventory's part.
        const size_t n = std::min<size_t>(names.size(), list->objInfo.size());
        for (size_t i = 0; i < n; ++i) {
            const ObjectLoaderInfo& entry = list->objInfo[i];
            if (entry.instance) {
                names[i] = entry.instance->sceneObject().name();
            }
        }
    }
    if (world && world->InventoryMarker) {
        for (engine::Transform* child : world->InventoryMarker->transform().children()) {
            names.push_back(child->sceneObject().name());
        }
    }
    ObjectMasterList = std::move(names);
}

void ConversationVM::ClearConversationOptions() {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    for (const auto& option : hud->ConversationOptions) {
        if (!option) {
            continue;
        }
        if (auto* button = option->GetComponent<ConversationButton>()) {
            button->SetText("");
        }
        GKHUD::EnableDisableControl(option, false);
    }
}

namespace {

// The bound variables: the value put into the cell at the start, and the write-back at the end (none when the
// variable is only read).
struct Binding {
    const char* name;
    int (*read)(NPC& npc, ConversationVM& vm);
    void (*write)(NPC& npc, int cell);
};

GKCharacter* Player() {
    return GKCharacter::Instance;
}

// FindBinding lowers the script's name before comparing, so an entry here must be in lower case to
// be found. Where a write-back casts to int16_t, the cell is cut to 16 bits: 70000 comes back as
// 4464. npc_talkedto ignores its cell and writes 1.
const Binding kBindings[] = {
    {"npc_whoami", [](NPC& n, ConversationVM&) { return int{n.npc_whoami()}; },
     [](NPC& n, int v) { n.npc_whoami(static_cast<int16_t>(v)); }},
    {"npc_level", [](NPC& n, ConversationVM&) { return int{n.npc_level()}; }, nullptr},
    {"npc_xhome", [](NPC& n, ConversationVM&) { return int{n.npc_xhome()}; },
     [](NPC& n, int v) { n.npc_xhome(static_cast<int16_t>(v)); }},
    {"npc_yhome", [](NPC& n, ConversationVM&) { return int{n.npc_yhome()}; },
     [](NPC& n, int v) { n.npc_yhome(static_cast<int16_t>(v)); }},
    {"npc_power", [](NPC& n, ConversationVM&) { return int{n.npc_power()}; },
     [](NPC& n, int v) { n.npc_power(static_cast<int16_t>(v)); }},
    {"npc_hunger", [](NPC& n, ConversationVM&) { return int{n.npc_hunger()}; },
     [](NPC& n, int v) { n.npc_hunger(static_cast<int16_t>(v)); }},
    {"npc_talkedto", [](NPC& n, ConversationVM&) { return int{n.npc_talkedto()}; },
     [](NPC& n, int) { n.npc_talkedto(1); }},
    {"npc_attitude", [](NPC& n, ConversationVM&) { return int{n.npc_attitude()}; },
     [](NPC& n, int v) { n.npc_attitude(static_cast<int16_t>(v)); }},
    {"npc_arms", [](NPC& n, ConversationVM&) { return int{n.npc_arms()}; },
     [](NPC& n, int v) { n.npc_arms(static_cast<int16_t>(v)); }},
    {"npc_hp", [](NPC& n, ConversationVM&) { return int{n.npc_hp()}; },
     [](NPC& n, int v) { n.npc_hp(static_cast<int16_t>(v)); }},
    {"npc_gtarg", [](NPC& n, ConversationVM&) { return int{n.npc_gtarg()}; },
     [](NPC& n, int v) { n.npc_gtarg(static_cast<int16_t>(v)); }},
    {"npc_goal", [](NPC& n, ConversationVM&) { return int{n.npc_goal()}; },
     [](NPC& n, int v) { n.npc_goal(static_cast<int16_t>(v)); }},
    {"npc_health", [](NPC& n, ConversationVM&) { return int{n.npc_health()}; },
     [](NPC& n, int v) { n.npc_health(static_cast<int16_t>(v)); }},
    {"npc_name",
     [](NPC& n, ConversationVM& vm) {
         // A cell holds only a number, so the name is added to the running conversation's strings
         // and its string number is bound. AddString finds the block through currConv, which must
         // therefore be set before the import.
         return vm.AddString(Strings() ? Strings()->GetString(7, n.npc_whoami() + 16) : std::string());
     },
     nullptr},
    {"play_name", [](NPC&, ConversationVM& vm) { return vm.AddString(Player() ? Player()->CharName : ""); }, nullptr},
    {"play_hunger", [](NPC&, ConversationVM&) { return Player() ? Player()->FoodLevel : 0; }, nullptr},
    {"play_level", [](NPC&, ConversationVM&) { return Player() ? Player()->CharLevel : 0; }, nullptr},
    {"play_hp", [](NPC&, ConversationVM&) { return Player() ? Player()->CurVIT() : 0; }, nullptr},
    {"play_poison", [](NPC&, ConversationVM&) { return Player() ? int{Player()->play_poison()} : 0; }, nullptr},
    {"play_mana",
     [](NPC&, ConversationVM&) { return Player() && Player()->PlayerMagic ? Player()->PlayerMagic->CurMana() : 0; },
     nullptr},
    {"play_sex", [](NPC&, ConversationVM&) { return Player() && Player()->isFemale ? 1 : 0; }, nullptr},
    {"game_time", [](NPC&, ConversationVM&) { return GameClock::second(); }, nullptr},
    {"game_days", [](NPC&, ConversationVM&) { return GameClock::day(); }, nullptr},
    {"game_mins", [](NPC&, ConversationVM&) { return GameClock::game_min(); }, nullptr},
    {"riddlecounter", [](NPC&, ConversationVM&) { return 0; }, nullptr},
    {"dungeon_level",
     [](NPC&, ConversationVM&) {
         // LevelNo counts from 0 and scripts see levels from 1, which leaves 0 to mean that there
         // is no world.
         return GameWorldController::instance ? GameWorldController::instance->LevelNo + 1 : 0;
     },
     nullptr},
};

// Takes the name by value because it is lowered in place. The unsigned char matters, as tolower is
// undefined for negative char values. Null for an unknown name, in which case both import and
// write-back pass the variable over.
const Binding* FindBinding(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const Binding& b : kBindings) {
        if (name == b.name) {
            return &b;
        }
    }
    return nullptr;
}

// Gives the first record with this number, or null. The pointer leads into the world's own list,
// so writing through it changes the saved globals.
bablGlobal* GlobalsOf(int conversationNo) {
    GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return nullptr;
    }
    for (bablGlobal& g : world->bGlobals) {
        if (g.ConversationNo == conversationNo) {
            return &g;
        }
    }
    return nullptr;
}

} // namespace

// Fills the low cells in two passes, and the order counts: saved globals go into cells from 0 up,
// then each imported variable goes to its own address. Where both claim a cell, the live value
// replaces the saved one.
void ConversationVM::ImportVariableMemory(NPC& npc) {
    if (const bablGlobal* g = GlobalsOf(npc.npc_whoami())) {
        for (size_t i = 0; i < g->Globals.size(); ++i) {
            stack.Set(static_cast<int>(i), g->Globals[i]);
        }
    }
    const cnvHeader* h = Current();
    if (!h) {
        return;
    }
    for (const ImportedFunctions& f : h->functions) {
        if (f.import_type != import_variable) {
            continue;
        }
        if (const Binding* b = FindBinding(f.functionName)) {
            stack.Set(f.ID_or_Address, b->read(npc, *this));
        }
    }
}

// Runs the script one instruction at a time until it finishes, leaves the code or reaches the
// instruction limit. Execute handles plain instructions by itself; speech and built-ins come back
// as outcomes, because only a routine can wait for them.
engine::Routine ConversationVM::RunConversationVM(engine::Ref<NPC> npc) {
    // A new stack zeroes the cells and registers, so nothing is left from the last talk and instrp
    // starts at 0. Pointing it at 200 keeps cells 0 to 199 as memory, with the first push landing
    // in 200. The import has to follow, or this would wipe it.
    stack = CnvStack(4096);
    stack.stackp(200);
    stack.basep = 0;
    WaitingForInput = false;
    WaitingForMore = false;
    WaitingForTyping = false;
    if (npc) {
        ImportVariableMemory(*npc);
    }
    int thisFrame = 0;
    int withoutPause = 0;
    // The header is looked up afresh on each round instead of being held, because the routine may
    // have been suspended in between.
    while (const cnvHeader* code = Current()) {
        const Executed step = Execute(*code, stack);
        if (step.outcome == Outcome::Finished) {
            break;
        }
        if (step.outcome == Outcome::Say || step.outcome == Outcome::CallFunction) {
            if (step.outcome == Outcome::Say) {
                co_await say_op(step.value);
            } else {
                // The import record is passed by value, so the called routine has its own copy
                // while it waits.
                co_await run_imported_function(code->functions[static_cast<size_t>(step.value)], npc);
            }
            // Speech and built-ins count as a pause, so both counters start over.
            thisFrame = 0;
            withoutPause = 0;
            const cnvHeader* after = Current();
            // Execute left instrp alone for these outcomes, so the move is made here, after a
            // check against the end: with a CodeSize of 500 the last valid index is 499, and a
            // next of 500 ends the talk.
            if (!after || step.next > after->CodeSize - 1) {
                break;
            }
            stack.instrp = step.next;
            continue;
        }
        // Giving way to the next frame does not reset this count. A script that loops silently
        // therefore yields 99 times, once per 10000 instructions, and is ended at its 1000000th.
        if (++withoutPause >= MaxInstructionsWithoutPause) {
            engine::Logf("Conversation {}: {} instructions without a pause, at {}; it ends", CurrentConversation,
                         withoutPause, stack.instrp);
            break;
        }
        if (++thisFrame >= InstructionsPerFrame) {
            thisFrame = 0;
            co_await engine::NextFrame{};
        }
    }
    // Each way out of the loop comes here, including the instruction limit; otherwise the player
    // would stay frozen with time halted.
    co_await EndConversation(npc);
}

// Undoes RunConversation in order: cells are written back first, while the stack and header still
// belong to this talk, then the player, barter slots and clock are released. After a short wait
// the panels and mode return, and a teleport asked for by the script comes last.
engine::Routine ConversationVM::EndConversation(engine::Ref<NPC> npc) {
    // The globals are saved under the number kept since the start, not under the creature's
    // present npc_whoami, which the write-back below may change. Only as many cells are copied as
    // the record has globals.
    if (bablGlobal* g = GlobalsOf(CurrentConversation)) {
        for (size_t i = 0; i < g->Globals.size(); ++i) {
            g->Globals[i] = stack.at(static_cast<int>(i));
        }
    }
    if (const cnvHeader* h = Current(); h && npc) {
        for (const ImportedFunctions& f : h->functions) {
            if (f.import_type != import_variable) {
                continue;
            }
            // Mirrors the import at the same addresses, but entries without a write function are
            // skipped, so a script's changes to values such as play_hp stay in its own cells.
            if (const Binding* b = FindBinding(f.functionName); b && b->write) {
                b->write(*npc, stack.at(f.ID_or_Address));
            }
        }
    }
    // Slot 5 in GK2 belongs to whoami 4, because of the one added in RunConversation. This talk
    // also hands cell 31 over to quest variable 0.
    if (_RES == "GK2" && currConv == 5 && Quest::instance && !Quest::instance->QuestVariables.empty()) {
        Quest::instance->QuestVariables[0] = stack.at(31);
    }
    ClearConversationOptions();
    GKCharacter* player = GKCharacter::Instance;
    if (player && player->playerMotor) {
        player->playerMotor->enabled(true);
    }
    ReturnPlayerSlots(npc.get());
    ClearTradeSlots(false);
    // Time is set running before the half-second wait, since a wait counted in scaled time would
    // not pass at a scale of 0. InConversation stays true until the wait is over.
    engine::Time::timeScale = 1.0f;
    co_await engine::WaitForSeconds{0.5f};

    InConversation = false;
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        ClearScroll(hud->Conversation_tl);
        ClearScroll(hud->MessageScroll);
    }
    Character::InteractionMode = Character::InteractionModeTalk;
    if (MusicController::instance) {
        MusicController::instance->InMap = false;
    }
    // Checked after the talk mode is set, so that an object still in the hand takes precedence and
    // can be put down. UpdateNow follows once the mode is final.
    if (CurrentObjectInHand()) {
        Character::InteractionMode = Character::InteractionModePickup;
    }
    InteractionModeControl::UpdateNow = true;
    // The machine's routine is the one running this; the others (a speech, a wait) stop.
    if (hud) {
        hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    }
    if (const GameWorldController* w = GameWorldController::instance; _RES == GAME_GK2 && !EditorMode && w && w->events) {
        w->events->ProcessEvents();
    }
    // The arena flag survives only if this very talk has set up a fight.
    if (!SettingUpFight && Quest::instance) {
        Quest::instance->FightingInArena = false;
    }
    GameWorldController* world = GameWorldController::instance;
    if (Teleport && world && player) {
        if (TeleportLevel == world->LevelNo) {
            TileMap* map = CurrentTileMap();
            const float floor = map ? static_cast<float>(map->GetFloorHeight(TeleportTileX, TeleportTileY)) : 0.0f;
            // Tiles are 1.2 units wide, and 0.6 more reaches the middle; the extra 0.1 lifts the
            // player just off the floor. Tile (10, 20) with floor height 16 gives (12.6, 2.5,
            // 24.6).
            const glm::vec3 at{static_cast<float>(TeleportTileX) * 1.2f + 0.6f, floor * 0.15f + 0.1f,
                               static_cast<float>(TeleportTileY) * 1.2f + 0.6f};
            player->transform().position(at);
            player->TeleportPosition = at;
        } else {
            player->JustTeleported = true;
            player->teleportedTimer = 0.0f;
            if (player->playerMotor) {
                // Movement from before the jump is dropped ahead of the level change, so it does
                // not carry the player off the target tile.
                player->playerMotor->movement.velocity = glm::vec3(0.0f);
            }
            world->SwitchLevel(static_cast<int16_t>(TeleportLevel), static_cast<int16_t>(TeleportTileX),
                               static_cast<int16_t>(TeleportTileY));
        }
    }
}

void ConversationVM::DisplayInstructionSet() {
    const cnvHeader* h = Current();
    if (!h) {
        return;
    }
    // InstructionListing is static and knows no running conversation, so it gets its strings
    // through this callback.
    const std::string text = InstructionListing(*h, [this](int n) { return StringAt(n); });
    const std::string path = GameModel::CurrentModel().BasePath + "conversation_debug.txt";
    engine::files::WriteAllText(path, text);
}

// ---- Keys.

void ConversationVM::Update() {
    GKHUD* hud = GKHUD::instance;
    // Focus is taken back whenever the field loses it, so typing can go on without a click.
    if (WaitingForTyping && hud && hud->InputControl && !hud->InputControl->isFocused()) {
        hud->InputControl->ActivateInputField();
    }
    // While a quantity is typed, digit keys belong to the number and must not choose an answer.
    if (EnteringQty) {
        return;
    }
    if (WaitingForInput) {
        // With an object in the hand, the answer keys are ignored until it is put down.
        if (CurrentObjectInHand()) {
            return;
        }
        for (int k = 0; k < 6; ++k) {
            // Key codes 49 to 54 stand for answers 1 to 6, so later answers of a longer menu have
            // no key here. The break lets through one answer per frame.
            if (Game::InputManager::OnKeyDown(49 + k)) {
                CheckAnswer(k + 1);
                break;
            }
        }
    } else if (WaitingForMore) {
        if (Game::InputManager::OnKeyDown(32) || Game::ScreenControlsManager::IsKeyPressed(32) ||
            Game::InputManager::EscapeKeyPressed()) {
            WaitingForMore = false;
        }
    }
}

} // namespace Hollowmark
