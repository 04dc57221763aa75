#pragma once

#include "conversation/CnvStack.h"
#include "core/GKEBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

class Container;
class NPC;
class ObjectInteraction;
class TradeSlot;

// The conversation machine: reads the conversation archive once per run, and runs one creature's compiled
// conversation at a time on a small stack machine, with its speech, answer menus, typed answers and built-in
// functions (bartering through the HUD's barter slots among them), as resumable routines while game time stands
// still.
class ConversationVM : public GKEBase {
public:
    static constexpr int import_function = 273;
    static constexpr int import_variable = 271;
    static constexpr int return_void = 0;
    static constexpr int return_int = 297;
    static constexpr int return_string = 299;

    static constexpr int16_t cnv_NOP = 0, cnv_OPADD = 1, cnv_OPMUL = 2, cnv_OPSUB = 3, cnv_OPDIV = 4, cnv_OPMOD = 5,
                             cnv_OPOR = 6, cnv_OPAND = 7, cnv_OPNOT = 8, cnv_TSTGT = 9, cnv_TSTGE = 10, cnv_TSTLT = 11,
                             cnv_TSTLE = 12, cnv_TSTEQ = 13, cnv_TSTNE = 14, cnv_JMP = 15, cnv_BEQ = 16, cnv_BNE = 17,
                             cnv_BRA = 18, cnv_CALL = 19, cnv_CALLI = 20, cnv_RET = 21, cnv_PUSHI = 22,
                             cnv_PUSHI_EFF = 23, cnv_POP = 24, cnv_SWAP = 25, cnv_PUSHBP = 26, cnv_POPBP = 27,
                             cnv_SPTOBP = 28, cnv_BPTOSP = 29, cnv_ADDSP = 30, cnv_FETCHM = 31, cnv_STO = 32,
                             cnv_OFFSET = 33, cnv_START = 34, cnv_SAVE_REG = 35, cnv_PUSH_REG = 36, cnv_STRCMP = 37,
                             cnv_EXIT_OP = 38, cnv_SAY_OP = 39, cnv_RESPOND_OP = 40, cnv_OPNEG = 41;

    static constexpr int NPC_SAY = 0;
    static constexpr int PC_SAY = 1;
    static constexpr int PRINT_SAY = 2;

    // A script that loops without speaking or calling gives way after this many instructions in a frame, and is
    // ended after this many in a row.
    static constexpr int InstructionsPerFrame = 10000;
    static constexpr int MaxInstructionsWithoutPause = 1000000;
    // A menu shows at most this many answers (and never more than there are buttons).
    static constexpr int MaxAnswers = 10;
    static constexpr int ArenaFighters = 5;

    struct ImportedFunctions {
        std::string functionName;
        int ID_or_Address = 0;
        int import_type = 0;
        int return_type = 0;
    };

    struct cnvHeader {
        int CodeSize = 0;
        int StringBlock = 0;
        int NoOfMemorySlots = 0;
        int NoOfImportedGlobals = 0;
        std::vector<ImportedFunctions> functions;
        std::vector<int16_t> instuctions;
    };

    static std::vector<cnvHeader> conv;
    static bool VMLoaded;

    static ConversationVM* instance;
    static bool InConversation; // game time stands still and the shell's view handlers leave the mode alone
    static int CurrentConversation;
    static bool WaitingForInput;
    static bool WaitingForMore;
    static bool WaitingForTyping;
    static bool EnteringQty; // a quantity is being typed for a trade
    static int PlayerAnswer;
    static std::string PlayerTypedAnswer;
    static bool usingBablF;
    static std::array<int, 10> bablf_array;
    static int bablf_ans;
    static std::vector<std::string> ObjectMasterList;

    int MaxAnswer = 0;
    int currConv = 0;
    bool Teleport = false;
    int TeleportLevel = -1;
    int TeleportTileX = -1;
    int TeleportTileY = -1;
    bool SettingUpFight = false;
    CnvStack stack{4096};

    // ---- The archive.
    void InitConvVM();
    bool LoadCnvArk(const std::string& path);
    bool LoadCnvArkGK2(const std::string& path);
    // The table of an archive image; a block that does not fit its file is an empty slot (logged).
    static std::vector<cnvHeader> ReadCnvArk(std::span<const uint8_t> data);
    static std::vector<cnvHeader> ReadCnvArkGK2(std::span<const uint8_t> data);
    // False, with `out` left empty, when the block's fields, records or code run past its bytes.
    static bool DecodeBlock(std::span<const uint8_t> block, cnvHeader& out);

    // ---- The machine.
    enum class Outcome { Continue, Finished, Say, CallFunction };
    struct Executed {
        Outcome outcome = Outcome::Continue;
        int next = 0;  // the next instruction index
        int value = 0; // Say: the string number; CallFunction: the import record's index
    };
    // Executes the instruction at stack.instrp and moves instrp on, except for Say and CallFunction, whose caller
    // moves it to `next` once the speech or the function has finished. Control flow that leaves the code or an
    // operand missing at its end finishes, with a log line.
    static Executed Execute(const cnvHeader& code, CnvStack& stack);
    engine::Routine RunConversationVM(engine::Ref<NPC> npc);

    // ---- The listing.
    static std::string InstructionListing(const cnvHeader& code, const std::function<std::string(int)>& stringAt);
    void DisplayInstructionSet();

    // ---- Starting and ending.
    // The creature's talk: the world controller's machine starts its conversation. False without a machine.
    static bool StartTalk(NPC& npc);
    void RunConversation(NPC& npc);
    virtual void BuildObjectList();
    static void ClearConversationOptions();
    void ImportVariableMemory(NPC& npc);
    engine::Routine EndConversation(engine::Ref<NPC> npc);

    // ---- Text and answers.
    engine::Routine say_op(int n);
    engine::Routine say_op(int n, int PrintType);
    engine::Routine say_op(std::string text, int PrintType);
    std::string TextSubstitute(const std::string& text) const;
    engine::Routine babl_menu(int Start);
    engine::Routine babl_fmenu(int Start, int flagIndex);
    engine::Routine babl_ask();
    engine::Routine WaitForInput();
    engine::Routine WaitForMore();
    engine::Routine WaitForTypedInput();
    void CheckAnswer(int AnswerNo);
    virtual void OnSubmitPickup(const std::string& text);

    // ---- Built-in functions.
    engine::Routine run_imported_function(ImportedFunctions func, engine::Ref<NPC> npc);
    static int FindObjectIndexInObjectList(const std::string& name);
    // The object an index of the object list names; none for "" or an index outside the list.
    static ObjectInteraction* ObjectAt(int index);

    // String n of the running conversation's block, and a new string added to it.
    std::string StringAt(int n) const;
    int AddString(const std::string& text) const;
    // The value of argument k (from 1) of the built-in being called, and its cell index.
    int ArgRef(int k) const;
    int ArgVal(int k) const;

    // ---- Bartering.
    static int TradeSlots(); // the highest barter slot index in use
    static void ClearTradeSlots(bool playerSide);
    // The creature's container shown in the creature-side slots, in slot order.
    static void SetupToBarter(NPC& npc);
    int ShowInv(int objectCells, int itemCells);
    static int FindBarter(int itemId);
    int FindBarterTotal(int countCell, int objectCells, int slotCountCell, int itemId);
    static std::string Judgement();
    engine::Routine DoOffer(NPC* npc, std::array<int, 5> strings);
    engine::Routine DoDemand(NPC* npc, int refused, int accepted);
    static void DoDecline(NPC* npc);
    int GiveToNPC(NPC* npc, int firstCell, int count);
    void GivePtrNPC(NPC* npc, int quantity, int cell);
    static int TakeFromNPCByItem(NPC* npc, int itemId);
    static int TakeIdFromNPC(NPC* npc, int index);
    // One selected slot's object changes hands; a full receiving container puts it at the creature's feet.
    static void TakeFromNPC(NPC* npc, int slot);
    static void TakeFromPC(NPC* npc, int slot);
    // The player's offered objects go back to the player's container (or the ground when it is full).
    static void RestorePCsInventory(NPC* npc);
    // The end of a conversation: the player-side slots' objects leave the creature's container and go back.
    static void ReturnPlayerSlots(NPC* npc);
    // Each object left in the player's barter slots goes back into the player's container, or to the creature's
    // feet when it is full; `fromCreature` takes it out of the creature's container first.
    static void ReturnOffered(NPC* npc, bool fromCreature);
    // A taken object goes into the hand when it is free, else into the player's container, else to the ground:
    // 1 into the hand or container, 2 when the container was full.
    static int TakeItemFromNPCCOntainer(NPC* npc, Container* playerContainer, int index);
    static TradeSlot* FindTradeSlotWithItem(int index);
    static void ClearTradeSlotWithObject(int index);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const cnvHeader* Current() const;
    engine::Routine RunFunctionBody(ImportedFunctions func, engine::Ref<NPC> npc, std::string name);
    engine::Routine RunBarterFunction(std::string name, engine::Ref<NPC> npc);
    void ShowAnswer(int button, const std::string& text);
    // The next answer button shows string stringNo, substituted; a menu with more answers than buttons logs the rest.
    void AddAnswer(int stringNo);
    void LogLeftOut(int dropped) const;
    int AnswerButtons() const;
    void ArenaFight(NPC* npc, int fighters, int arena);
    int DoInvCreate(NPC* npc, int itemId);
};

} // namespace Hollowmark
