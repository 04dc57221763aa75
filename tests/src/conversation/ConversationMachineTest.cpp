// The stack machine's instructions on tiny assembled programs, and the instruction listing.
#include "conversation/ConversationVM.h"
#include "fixtures/CnvArkWriter.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <functional>

using namespace Hollowmark;
using Outcome = ConversationVM::Outcome;

namespace {

// Builds a header by hand, without an archive. CodeSize must equal the number of words, because
// running up to it is a normal end. Operands are given unsigned and stored signed, so 0xFFFF
// becomes -1.
ConversationVM::cnvHeader Code(std::vector<uint16_t> words) {
    ConversationVM::cnvHeader h;
    h.CodeSize = static_cast<int>(words.size());
    for (uint16_t w : words) {
        h.instuctions.push_back(static_cast<int16_t>(w));
    }
    return h;
}

struct Ran {
    Outcome outcome = Outcome::Continue;
    ConversationVM::Executed last;
    CnvStack stack{4096};
};

// Runs from word 0 until the code finishes or stops at a speech or a call, as the machine's loop does.
Ran Execution(const ConversationVM::cnvHeader& h, const std::function<void(CnvStack&)>& setup = {}) {
    Ran r;
    // The first push lands in cell 200. The cells below it serve the programs as plain memory, and
    // cell 199 is the one a pop too many reaches.
    r.stack.stackp(200);
    if (setup) {
        setup(r.stack);
    }
    // Execute runs one instruction per call. The limit makes a program that never stops return
    // with Continue instead of hanging the test.
    for (int i = 0; i < 10000; ++i) {
        r.last = ConversationVM::Execute(h, r.stack);
        if (r.last.outcome != Outcome::Continue) {
            break;
        }
    }
    r.outcome = r.last.outcome;
    return r;
}

// stackptr is the next free cell, so the top value lies one below it.
int Top(const Ran& r) {
    return r.stack.at(r.stack.stackptr - 1);
}

} // namespace

TEST(ConversationMachine, computesComparesAndBranchesAsTheTableSays) {
    struct Case {
        const char* source;
        int top;
    };
    // Division truncates toward zero: -7 / 2 gives -3 with remainder -1. Dividing by 0 gives 0,
    // and the remainder by 0 leaves the left operand. The long product wraps at 32 bits: 32767 *
    // 32767 * 4 = 4294705156, which is -262140 as an int. OFFSET adds and takes one off, so 4 and
    // 9 give 12. STO takes the cell number pushed first and the value pushed second.
    const Case cases[] = {
        {"PUSHI 7 PUSHI 2 OPDIV", 3},
        {"PUSHI -7 PUSHI 2 OPDIV", -3},
        {"PUSHI 5 PUSHI 0 OPDIV", 0},
        {"PUSHI 7 PUSHI 2 OPMOD", 1},
        {"PUSHI -7 PUSHI 2 OPMOD", -1},
        {"PUSHI 5 PUSHI 0 OPMOD", 5},
        {"PUSHI 8 PUSHI 3 OPSUB", 5},
        {"PUSHI 8 PUSHI 3 OPDIV", 2},
        {"PUSHI 8 PUSHI 3 OPADD", 11},
        {"PUSHI 8 PUSHI 3 OPMUL", 24},
        {"PUSHI 32767 PUSHI 32767 OPMUL PUSHI 4 OPMUL", static_cast<int>(uint32_t{32767u * 32767u * 4u})},
        {"PUSHI 12 PUSHI 10 OPOR", 14},
        {"PUSHI 12 PUSHI 10 OPAND", 8},
        {"PUSHI 0 OPNOT", 1},
        {"PUSHI 9 OPNOT", 0},
        {"PUSHI 9 OPNEG", -9},
        {"PUSHI 3 PUSHI 5 TSTGT", 0},
        {"PUSHI 5 PUSHI 3 TSTGT", 1},
        {"PUSHI 5 PUSHI 5 TSTGE", 1},
        {"PUSHI 4 PUSHI 5 TSTLT", 1},
        {"PUSHI 6 PUSHI 5 TSTLE", 0},
        {"PUSHI 5 PUSHI 5 TSTEQ", 1},
        {"PUSHI 5 PUSHI 5 TSTNE", 0},
        {"PUSHI 1 PUSHI 2 SWAP", 1},
        {"PUSHI 4 PUSHI 9 OFFSET", 12},
        {"PUSHI 42 SAVE_REG PUSH_REG", 42},
        {"PUSHI 300 PUSHI 77 STO PUSHI 300 FETCHM", 77},
        {"PUSHI 0 BEQ zero PUSHI 1 JMP end zero: PUSHI 2 end: NOP", 2},
        {"PUSHI 3 BNE yes PUSHI 1 BRA end yes: PUSHI 2 end: NOP", 2},
        {"PUSHI 0 BNE yes PUSHI 1 BRA end yes: PUSHI 2 end: NOP", 1},
        {"CALL sub PUSHI 5 EXIT_OP sub: PUSHI 1 POP RET", 5},
        {"NOP START STRCMP #99 #-3 RESPOND_OP PUSHI 6", 6},
    };
    for (const Case& c : cases) {
        const Ran r = Execution(Code(fixtures::AssembleCnv(c.source)));
        EXPECT_EQ(Top(r), c.top) << c.source;
    }
}

TEST(ConversationMachine, framesBranchTargetsCallsAndTheStackBottom) {
    // BEQ with operand 6 at word 10.
    auto beq = Code(std::vector<uint16_t>(20, 0));
    beq.instuctions[10] = ConversationVM::cnv_BEQ;
    beq.instuctions[11] = 6;
    // A branch counts from its operand word, not from its opcode: 11 + 6 = 17. Only a popped 0
    // takes BEQ there; after a 4 the code goes on at 12, behind the operand.
    for (const auto& [popped, next] : {std::pair{0, 17}, std::pair{4, 12}}) {
        CnvStack s;
        s.stackp(200);
        s.Push(popped);
        s.instrp = 10;
        ConversationVM::Execute(beq, s);
        EXPECT_EQ(s.instrp, next) << popped;
    }
    // CALL 40 at word 10 pushes 11 and goes to 40; the matching RET goes on at 12.
    auto call = Code(std::vector<uint16_t>(50, 0));
    call.instuctions[10] = ConversationVM::cnv_CALL;
    call.instuctions[11] = 40;
    call.instuctions[40] = ConversationVM::cnv_RET;
    CnvStack s;
    s.stackp(200);
    s.instrp = 10;
    ConversationVM::Execute(call, s);
    EXPECT_EQ(s.instrp, 40);
    // The pushed value is the index of CALL's operand word, and RET adds one to it. The level is 2
    // after one CALL because it starts at 1.
    EXPECT_EQ(s.TopValue, 11);
    EXPECT_EQ(s.call_level, 2);
    ConversationVM::Execute(call, s);
    EXPECT_EQ(s.instrp, 12);

    // PUSHI_EFF against basep 210.
    const Ran eff = Execution(Code(fixtures::AssembleCnv("PUSHI_EFF -1 PUSHI_EFF 2")), [](CnvStack& st) { st.basep = 210; });
    EXPECT_EQ(eff.stack.at(200), 208);
    EXPECT_EQ(eff.stack.at(201), 212);
    // ADDSP pushes n + 1 zeros, none for a negative n.
    EXPECT_EQ(Execution(Code(fixtures::AssembleCnv("PUSHI 0 ADDSP"))).stack.stackptr, 201);
    EXPECT_EQ(Execution(Code(fixtures::AssembleCnv("PUSHI -1 ADDSP"))).stack.stackptr, 200);
    EXPECT_EQ(Execution(Code(fixtures::AssembleCnv("PUSHI 2 ADDSP"))).stack.stackptr, 203);
    // Frame registers.
    const Ran frame = Execution(Code(fixtures::AssembleCnv("PUSHI 9 SPTOBP PUSHI 1 PUSHI 2 BPTOSP PUSHBP")));
    EXPECT_EQ(frame.stack.basep, 201);
    EXPECT_EQ(frame.stack.stackptr, 202);
    EXPECT_EQ(Top(frame), 201);
    EXPECT_EQ(Execution(Code(fixtures::AssembleCnv("PUSHI 230 POPBP"))).stack.basep, 230);
    // A pop at the stack's bottom reads and clears the memory cell below it.
    const Ran bottom = Execution(Code(fixtures::AssembleCnv("POP")), [](CnvStack& st) { st.Set(199, 5); });
    EXPECT_EQ(bottom.stack.at(199), 0);
    EXPECT_EQ(bottom.stack.stackptr, 199);
    CnvStack cells;
    cells.stackp(200);
    cells.Set(199, 8);
    EXPECT_EQ(cells.Pop(), 8);
}

TEST(ConversationMachine, finishesEveryWayItCanAndLogsControlLeavingTheCode) {
    struct Case {
        const char* what;
        std::vector<uint16_t> code;
        bool logged;
    };
    // Reaching the code size exactly is a quiet end, whether by running on or by JMP 2 in a
    // program of two words. Anything beyond it, or before word 0, ends the run too but leaves a
    // log line. In the last row RET finds 3000 on top of the real return value and would go on at
    // 3001.
    const Case cases[] = {
        {"EXIT_OP", fixtures::AssembleCnv("PUSHI 1 EXIT_OP PUSHI 2"), false},
        {"the last word", fixtures::AssembleCnv("PUSHI 1 PUSHI 2"), false},
        {"a JMP to the code size", fixtures::AssembleCnv("JMP 2"), false},
        {"the second RET without a CALL", fixtures::AssembleCnv("RET RET PUSHI 1"), false},
        {"a JMP past the end", fixtures::AssembleCnv("JMP 900"), true},
        {"a JMP before the start", fixtures::AssembleCnv("JMP -4"), true},
        {"a branch before the start", fixtures::AssembleCnv("BRA -9"), true},
        {"an operand missing at the end", {22}, true},
        {"a RET to a value outside the code", fixtures::AssembleCnv("CALL sub sub: PUSHI 3000 RET"), true},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        const Ran r = Execution(Code(c.code));
        EXPECT_EQ(r.outcome, Outcome::Finished) << c.what;
        // The log wording depends on how control got lost, so one of the three is enough. The
        // quiet rows must show none of them.
        EXPECT_EQ(log.Contains("leaves the code") || log.Contains("outside the code") ||
                      log.Contains("no operand word"),
                  c.logged)
            << c.what << ": " << log.Joined();
    }
    // Speech and calls stop the loop with what they need.
    const Ran say = Execution(Code(fixtures::AssembleCnv("PUSHI 5 SAY_OP EXIT_OP")));
    EXPECT_EQ(say.outcome, Outcome::Say);
    EXPECT_EQ(say.last.value, 5);
    EXPECT_EQ(say.last.next, 3);
    auto calli = Code(fixtures::AssembleCnv("CALLI 9 CALLI 4 EXIT_OP"));
    // Both records carry the number 4, and the variable comes first. A lookup by number alone
    // would return index 0, so the type must match as well.
    calli.functions = {{"npc_hp", 4, ConversationVM::import_variable, 0}, {"print", 4, ConversationVM::import_function, 0}};
    const Ran called = Execution(calli);
    ASSERT_EQ(called.outcome, Outcome::CallFunction) << "CALLI 9 names nothing and is passed";
    EXPECT_EQ(called.last.value, 1) << "the function record, not the variable of the same number";
    // instrp rests on the operand of the second CALLI, word 3, while next already points behind
    // it. The caller resumes from next once the call is done.
    EXPECT_EQ(called.stack.instrp, 3) << "the built-in sees its operand word";
    EXPECT_EQ(called.last.next, 4);
}

// Both bounds are crossed, by address and by pushing and popping. A bad access does not end the
// program: the write is lost, the read gives 0 and the log names the cell.
TEST(ConversationMachine, dropsWritesOutsideItsCellsAndReadsThemAsZero) {
    testing_support::LogCapture log;
    const Ran r = Execution(Code(fixtures::AssembleCnv("PUSHI 5000 PUSHI 1 STO PUSHI -3 PUSHI 1 STO PUSHI 5000 FETCHM")));
    EXPECT_EQ(Top(r), 0);
    EXPECT_TRUE(log.Contains("Stack write out of bounds- At (5000)"));
    EXPECT_TRUE(log.Contains("Stack out of bounds- At (5000)"));
    CnvStack s;
    s.stackp(4096);
    // The value is dropped but the pointer still moves to 4097, so pushes and pops stay paired.
    // The pop that follows looks at cell 4096 again and gives 0.
    s.Push(3);
    EXPECT_TRUE(log.Contains("PUSH Stack out of bounds- At (4096)"));
    EXPECT_EQ(s.stackptr, 4097);
    EXPECT_EQ(s.Pop(), 0);
    EXPECT_TRUE(log.Contains("POP Stack out of bounds- At (4096)"));
    // With the bottom at 0, the first pop already looks at cell -1.
    s.stackp(0);
    EXPECT_EQ(s.Pop(), 0);
    EXPECT_TRUE(log.Contains("POP Stack out of bounds (neg)- At (-1)"));
    EXPECT_EQ(s.at(-2), 0);
    EXPECT_TRUE(log.Contains("Stack out of bounds (neg)- At (-2)"));
}

TEST(ConversationListing, listsHeaderImportsAndEveryInstructionWithItsOperand) {
    // The word 500 at index 16 is no instruction, and the listing passes it without a line, going
    // from 14 to 17. CALLI 8 gets an empty name because record 8 is a variable. SAY_OP shows the
    // text for the 5 pushed just before it, and BEQ shows its target, 11 + 6 = 17.
    auto h = Code(std::vector<uint16_t>{22, 5, 39, 38, 0, 0, 0, 0, 0, 0, 16, 6, 20, 3, 20, 8, 500, 19, 30, 1});
    h.StringBlock = 3585;
    h.functions = {{"print", 3, ConversationVM::import_function, 0}, {"npc_hp", 8, ConversationVM::import_variable, 0}};
    const std::string listing =
        ConversationVM::InstructionListing(h, [](int n) { return n == 5 ? std::string("Bread") : std::string(); });
    EXPECT_EQ(listing, "String Block = 3585\n"
                       "Code Size = 20\n"
                       "Function : 3 print\n"
                       "Variable : 8 npc_hp\n"
                       "0:PUSHI  5\n"
                       "2:SAY_OP  //Bread\n"
                       "3:EXIT_OP\n"
                       "4:NOP\n5:NOP\n6:NOP\n7:NOP\n8:NOP\n9:NOP\n"
                       "10:BEQ  6 //  to 17\n"
                       "12:CALLI  3 // print\n"
                       "14:CALLI  8 // \n"
                       "17:CALL  30\n"
                       "19:OPADD\n");
    // Nothing is spoken in this code, so no string is looked up and an empty lookup will do.
    EXPECT_EQ(ConversationVM::InstructionListing(Code({38}), {}), "String Block = 0\nCode Size = 1\n0:EXIT_OP\n");
}
