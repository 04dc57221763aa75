// The conversation archive, the stack machine's instructions and the instruction listing.
#include "conversation/ConversationVM.h"

#include "core/DataLoader.h"
#include "core/Loader.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {

// Shifts make this little-endian on any host: bytes 34 12 give 0x1234. Neither this nor U32 checks
// its range, so a caller must prove the bytes exist first.
uint32_t U16(std::span<const uint8_t> d, size_t at) {
    return static_cast<uint32_t>(d[at]) | static_cast<uint32_t>(d[at + 1]) << 8;
}
uint32_t U32(std::span<const uint8_t> d, size_t at) {
    return U16(d, at) | U16(d, at + 2) << 16;
}
// Subtracts rather than adds, so a huge size cannot wrap round. With 20 bytes, at 16 passes with
// size 4 and fails with size 5; at 21 fails before the subtraction is made.
bool Fits(std::span<const uint8_t> d, uint64_t at, uint64_t size) {
    return at <= d.size() && size <= d.size() - at;
}

// A compressed GK2 conversation block is never near this long; a larger size claim is a damaged block.
constexpr int64_t kMostUnpacked = int64_t{4} << 20;

} // namespace

// Builds the header in a local and moves it out as the last step, so a false return leaves out
// empty however far reading got. The archive readers rely on this to keep a damaged slot blank.
bool ConversationVM::DecodeBlock(std::span<const uint8_t> block, cnvHeader& out) {
    out = {};
    if (!Fits(block, 0, 16)) {
        return false;
    }
    cnvHeader h;
    h.CodeSize = static_cast<int>(U16(block, 4));
    h.StringBlock = static_cast<int>(U16(block, 10));
    h.NoOfMemorySlots = static_cast<int>(U16(block, 12));
    h.NoOfImportedGlobals = static_cast<int>(U16(block, 14));
    uint64_t at = 16;
    // Every record takes ten bytes at least: the count cannot claim more than the bytes hold.
    if (static_cast<uint64_t>(h.NoOfImportedGlobals) * 10 > block.size() - at) {
        return false;
    }
    h.functions.reserve(static_cast<size_t>(h.NoOfImportedGlobals));
    for (int i = 0; i < h.NoOfImportedGlobals; ++i) {
        if (!Fits(block, at, 2)) {
            return false;
        }
        // A record is this length word, the name, then four words, of which the one at 4 + length
        // is not read. A 3-byte name puts the ID at 5, the import type at 9 and the return type at
        // 11; the next record starts 13 bytes on.
        const uint32_t length = U16(block, at);
        if (!Fits(block, at, 10 + uint64_t{length})) {
            return false;
        }
        ImportedFunctions f;
        f.functionName.assign(reinterpret_cast<const char*>(block.data() + at + 2), length);
        f.ID_or_Address = static_cast<int>(U16(block, at + 2 + length));
        f.import_type = static_cast<int>(U16(block, at + 6 + length));
        f.return_type = static_cast<int>(U16(block, at + 8 + length));
        h.functions.push_back(std::move(f));
        at += 10 + uint64_t{length};
    }
    if (!Fits(block, at, 2 * static_cast<uint64_t>(h.CodeSize))) {
        return false;
    }
    h.instuctions.resize(static_cast<size_t>(h.CodeSize));
    for (int k = 0; k < h.CodeSize; ++k) {
        // Words are stored signed so that branches can go backwards: 0xFFFE becomes -2.
        h.instuctions[static_cast<size_t>(k)] = static_cast<int16_t>(U16(block, at + 2 * static_cast<uint64_t>(k)));
    }
    out = std::move(h);
    return true;
}

std::vector<ConversationVM::cnvHeader> ConversationVM::ReadCnvArk(std::span<const uint8_t> data) {
    std::vector<cnvHeader> table;
    if (!Fits(data, 0, 2)) {
        engine::Log("cnv.ark: too short for its slot count");
        return table;
    }
    uint64_t count = U16(data, 0);
    if (2 + 4 * count > data.size()) {
        // A 10-byte file claiming 5 slots would need 22 bytes; (10 - 2) / 4 leaves 2 to read.
        const uint64_t fit = (data.size() - 2) / 4;
        engine::Logf("cnv.ark: the table of {} slots does not fit the file; {} are read", count, fit);
        count = fit;
    }
    table.resize(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t entry = 2 + 4 * i;
        const uint32_t offset = U32(data, entry);
        // Offset 0 marks a slot without a conversation. It keeps a default header so that later
        // slots keep their index.
        if (offset == 0) {
            continue;
        }
        // The table gives no block length, so DecodeBlock gets everything up to the end of the
        // file and finds the block's extent from its counts. The offset test must come first,
        // because subspan past the end is undefined.
        if (offset >= data.size() || !DecodeBlock(data.subspan(offset), table[i])) {
            engine::Logf("cnv.ark: the block of slot {} at 0x{:x} does not fit the file; the slot stays empty", i,
                         offset);
        }
    }
    return table;
}

std::vector<ConversationVM::cnvHeader> ConversationVM::ReadCnvArkGK2(std::span<const uint8_t> data) {
    std::vector<cnvHeader> table;
    if (!Fits(data, 0, 4)) {
        engine::Log("cnv.ark: too short for its slot count");
        return table;
    }
    const auto claimed = static_cast<int32_t>(U32(data, 0));
    if (claimed <= 0) {
        return table;
    }
    // Slot i's offset and flags lie at 2 + 4i and 2 + 4i + 4N: slots whose words lie past the end get none.
    auto count = static_cast<uint64_t>(claimed);
    if (2 + 8 * count > data.size()) {
        const uint64_t fit = data.size() >= 2 ? (data.size() - 2) / 8 : 0;
        engine::Logf("cnv.ark: the table of {} slots does not fit the file; {} are read", count, fit);
        count = fit;
    }
    table.resize(static_cast<size_t>(count));
    // The flags follow the offsets of all claimed slots, so finding them takes the claimed count
    // even when fewer slots are read. With 10 claimed in 50 bytes, count drops to 6; slot 1's
    // flags at 46 still fit, slot 2's at 50 do not.
    const auto n = static_cast<uint64_t>(claimed);
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t offset = U32(data, 2 + 4 * i);
        const uint64_t flagsAt = 2 + 4 * i + 4 * n;
        if (offset == 0 || !Fits(data, flagsAt, 4)) {
            continue;
        }
        const uint32_t flags = U32(data, flagsAt);
        if ((flags & 2) == 0) {
            engine::Log("uncompressed flag in cnv.ark");
            continue;
        }
        if (offset >= data.size()) {
            engine::Logf("cnv.ark: the block of slot {} at 0x{:x} lies past the end; the slot stays empty", i, offset);
            continue;
        }
        int64_t length = 0;
        const std::vector<uint8_t> unpacked = DataLoader::unpackGK2(data, offset, length, kMostUnpacked);
        // The length must be proved to lie within the buffer before a span is made from it. It
        // starts at 0, so a call that leaves it untouched counts as a failure.
        if (length <= 0 || length > static_cast<int64_t>(unpacked.size()) ||
            !DecodeBlock(std::span<const uint8_t>(unpacked.data(), static_cast<size_t>(length)), table[i])) {
            engine::Logf("cnv.ark: the block of slot {} at 0x{:x} does not unpack whole; the slot stays empty", i,
                         offset);
        }
    }
    return table;
}

// True means the file was read, not that every slot decoded. A failed read leaves the former table
// in conv; a good one replaces it, which ends any reference into the old headers.
bool ConversationVM::LoadCnvArk(const std::string& path) {
    std::vector<uint8_t> data;
    if (!Loader::ReadStreamFile(path, data)) {
        return false;
    }
    conv = ReadCnvArk(data);
    return true;
}

bool ConversationVM::LoadCnvArkGK2(const std::string& path) {
    std::vector<uint8_t> data;
    if (!Loader::ReadStreamFile(path, data)) {
        engine::Log("unable to load gk2 conv ark");
        return false;
    }
    conv = ReadCnvArkGK2(data);
    return true;
}

// ---- The machine.

namespace {

// Execute and InstructionListing both step by this answer, so they agree on where instructions
// start. The range test needs JMP, BEQ, BNE, BRA, CALL and CALLI to stay consecutive in the enum.
bool HasOperand(int opcode) {
    return (opcode >= ConversationVM::cnv_JMP && opcode <= ConversationVM::cnv_CALLI) ||
           opcode == ConversationVM::cnv_PUSHI || opcode == ConversationVM::cnv_PUSHI_EFF;
}

// 32-bit arithmetic that wraps.
int Wrap(int64_t value) {
    // Keeps the low 32 bits: 2147483648 becomes -2147483648. Callers compute in 64 bits first,
    // since overflow in int is undefined.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

// Runs one instruction. Continue is the one outcome that stores next in instrp; the others hand
// next back in the result and leave instrp on this instruction, or on the operand word for
// CallFunction. The last field is an index into functions for CallFunction and the string number
// for Say.
ConversationVM::Executed ConversationVM::Execute(const cnvHeader& code, CnvStack& s) {
    const int p = s.instrp;
    const int size = static_cast<int>(code.instuctions.size());
    if (p < 0 || p >= size) {
        engine::Logf("Conversation code left at {} of {} words; it ends", p, size);
        return {Outcome::Finished, p, 0};
    }
    const int opcode = code.instuctions[static_cast<size_t>(p)];
    int operand = 0;
    if (HasOperand(opcode)) {
        if (p + 1 >= size) {
            engine::Logf("Conversation instruction {} at {} has no operand word; it ends", opcode, p);
            return {Outcome::Finished, p, 0};
        }
        operand = code.instuctions[static_cast<size_t>(p) + 1];
    }
    int next = HasOperand(opcode) ? p + 2 : p + 1;
    auto binary = [&s](auto op) {
        // The top of the stack is the right-hand operand: push 7, push 2, OPSUB gives 5.
        const int a = s.Pop();
        const int b = s.Pop();
        s.Push(op(b, a));
    };
    bool finished = false;
    switch (opcode) {
    case cnv_OPADD: binary([](int b, int a) { return Wrap(int64_t{b} + a); }); break;
    case cnv_OPMUL: binary([](int b, int a) { return Wrap(int64_t{b} * a); }); break;
    case cnv_OPSUB: binary([](int b, int a) { return Wrap(int64_t{b} - a); }); break;
    // A zero divisor gives 0 here and returns the dividend in OPMOD, so neither traps. Widening
    // also covers -2147483648 / -1, which int cannot hold.
    case cnv_OPDIV: binary([](int b, int a) { return a == 0 ? 0 : Wrap(int64_t{b} / a); }); break;
    case cnv_OPMOD: binary([](int b, int a) { return a == 0 ? b : Wrap(int64_t{b} - (int64_t{b} / a) * a); }); break;
    case cnv_OPOR: binary([](int b, int a) { return b | a; }); break;
    case cnv_OPAND: binary([](int b, int a) { return b & a; }); break;
    case cnv_OPNOT: s.Push(s.Pop() == 0 ? 1 : 0); break;
    case cnv_TSTGT: binary([](int b, int a) { return b > a ? 1 : 0; }); break;
    case cnv_TSTGE: binary([](int b, int a) { return b >= a ? 1 : 0; }); break;
    case cnv_TSTLT: binary([](int b, int a) { return b < a ? 1 : 0; }); break;
    case cnv_TSTLE: binary([](int b, int a) { return b <= a ? 1 : 0; }); break;
    case cnv_TSTEQ: binary([](int b, int a) { return b == a ? 1 : 0; }); break;
    case cnv_TSTNE: binary([](int b, int a) { return b != a ? 1 : 0; }); break;
    case cnv_JMP:
        next = operand;
        break;
    case cnv_BEQ:
        if (s.Pop() == 0) {
            // Branch distances count from the operand word: BEQ at 10 with operand 5 goes to 16
            // when it pops 0, otherwise on to 12. JMP and CALL take absolute addresses instead.
            next = p + 1 + operand;
        }
        break;
    case cnv_BNE:
        if (s.Pop() != 0) {
            next = p + 1 + operand;
        }
        break;
    case cnv_BRA:
        next = p + 1 + operand;
        break;
    case cnv_CALL:
        // Pushes the address of the operand word, and RET adds 1 to step past it: a CALL at 20
        // pushes 21 and its RET resumes at 22.
        s.Push(p + 1);
        ++s.call_level;
        next = operand;
        break;
    case cnv_CALLI:
        for (size_t i = 0; i < code.functions.size(); ++i) {
            const ImportedFunctions& f = code.functions[i];
            // Variables share the import list, so the type is tested along with the number.
            // Without a match the instruction does nothing and execution goes on after the
            // operand.
            if (f.ID_or_Address == operand && f.import_type == import_function) {
                s.instrp = p + 1;
                return {Outcome::CallFunction, next, static_cast<int>(i)};
            }
        }
        break;
    case cnv_RET:
        --s.call_level;
        // A RET that takes call_level below 0 ends the conversation and pops no return address.
        if (s.call_level < 0) {
            finished = true;
        } else {
            const int r = s.Pop();
            next = Wrap(int64_t{r} + 1);
            if (next < 0 || next >= size) {
                engine::Logf("Conversation RET at {} returns to {}, outside the code; it ends", p, r);
                return {Outcome::Finished, next, 0};
            }
        }
        break;
    case cnv_PUSHI: s.Push(operand); break;
    // A negative operand reaches one cell lower than its value: with basep 50, operand 2 gives 52
    // but -2 gives 47.
    case cnv_PUSHI_EFF: s.Push(Wrap(int64_t{s.basep} + operand - (operand < 0 ? 1 : 0))); break;
    case cnv_POP: s.Pop(); break;
    case cnv_SWAP: {
        const int a = s.Pop();
        const int b = s.Pop();
        s.Push(a);
        s.Push(b);
        break;
    }
    // PUSHBP then SPTOBP open a frame; BPTOSP then POPBP drop its locals and restore the old base,
    // which leaves the return address on top for RET.
    case cnv_PUSHBP: s.Push(s.basep); break;
    case cnv_POPBP: s.basep = s.Pop(); break;
    case cnv_SPTOBP: s.basep = s.stackptr; break;
    case cnv_BPTOSP: s.stackp(s.basep); break;
    case cnv_ADDSP: {
        const int n = s.Pop();
        // Past the last cell every push is dropped; stop there rather than count out billions of them.
        for (int64_t i = 0; i <= n && s.stackptr <= s.Upperbound() + 1; ++i) {
            s.Push(0);
        }
        break;
    }
    case cnv_FETCHM: s.Push(s.at(s.Pop())); break;
    case cnv_STO: {
        const int v = s.Pop();
        const int i = s.Pop();
        s.Set(i, v);
        break;
    }
    case cnv_OFFSET: {
        const int a = s.Pop();
        const int b = s.Pop();
        // Indices count from 1: base 40 with index 1 gives cell 40, with index 5 cell 44.
        s.Push(Wrap(int64_t{a} + b - 1));
        break;
    }
    case cnv_SAVE_REG: s.result_register = s.Pop(); break;
    case cnv_PUSH_REG: s.Push(s.result_register); break;
    case cnv_EXIT_OP: finished = true; break;
    case cnv_SAY_OP: return {Outcome::Say, next, s.Pop()};
    case cnv_RESPOND_OP: engine::Log("Respond_Op"); break;
    case cnv_OPNEG: s.Push(Wrap(-int64_t{s.Pop()})); break;
    default: break; // NOP, START, STRCMP and unknown words do nothing
    }
    if (finished) {
        return {Outcome::Finished, next, 0};
    }
    // A jump to the word just past the end finishes as falling off the end does; further is a fault.
    if (next < 0 || next > size) {
        engine::Logf("Conversation jump at {} to {} leaves the code of {} words; it ends", p, next, size);
        return {Outcome::Finished, next, 0};
    }
    if (next >= size) {
        return {Outcome::Finished, next, 0};
    }
    s.instrp = next;
    return {Outcome::Continue, next, 0};
}

// ---- The listing.

namespace {

// Indexed by opcode, so the order must follow the enum and a new opcode needs its name at the same
// position.
constexpr const char* kMnemonics[42] = {
    "NOP",    "OPADD",  "OPMUL",     "OPSUB",  "OPDIV",  "OPMOD",  "OPOR",   "OPAND",  "OPNOT",    "TSTGT",  "TSTGE",
    "TSTLT",  "TSTLE",  "TSTEQ",     "TSTNE",  "JMP",    "BEQ",    "BNE",    "BRA",    "CALL",     "CALLI",  "RET",
    "PUSHI",  "PUSHI_EFF", "POP",    "SWAP",   "PUSHBP", "POPBP",  "SPTOBP", "BPTOSP", "ADDSP",    "FETCHM", "STO",
    "OFFSET", "START",  "SAVE_REG",  "PUSH_REG", "STRCMP", "EXIT_OP", "SAY_OP", "RESPOND_OP", "OPNEG"};

} // namespace

std::string ConversationVM::InstructionListing(const cnvHeader& code,
                                               const std::function<std::string(int)>& stringAt) {
    std::string out = fmt::format("String Block = {}\nCode Size = {}\n", code.StringBlock, code.CodeSize);
    for (const ImportedFunctions& f : code.functions) {
        out += fmt::format("{}{} {}\n", f.import_type == import_function ? "Function : " : "Variable : ",
                           f.ID_or_Address, f.functionName);
    }
    const int size = static_cast<int>(code.instuctions.size());
    auto word = [&](int at) { return at >= 0 && at < size ? int{code.instuctions[static_cast<size_t>(at)]} : 0; };
    for (int i = 0; i < size;) {
        const int opcode = code.instuctions[static_cast<size_t>(i)];
        const int at = i;
        // Words without a mnemonic are passed over one at a time and get no line, so the printed
        // addresses show a gap. The test also keeps the kMnemonics index in range.
        if (opcode < 0 || opcode > cnv_OPNEG) {
            ++i;
            continue;
        }
        const bool operand = HasOperand(opcode);
        // An operand past the last word lists as 0.
        const int value = operand ? word(i + 1) : 0;
        i += operand ? 2 : 1;
        const char* name = kMnemonics[opcode];
        switch (opcode) {
        // Uses the same sum as Execute, so operand 5 at 10 lists "to 16". BNE and BRA take the
        // default case, which prints the bare distance.
        case cnv_BEQ: out += fmt::format("{}:{}  {} //  to {}\n", at, name, value, at + 1 + value); break;
        case cnv_CALLI: {
            std::string called;
            for (const ImportedFunctions& f : code.functions) {
                if (f.ID_or_Address == value && f.import_type == import_function) {
                    called = f.functionName;
                    break;
                }
            }
            out += fmt::format("{}:{}  {} // {}\n", at, name, value, called);
            break;
        }
        case cnv_SAY_OP:
            // A SAY_OP in word 0 has no word before it: it lists string 0.
            out += fmt::format("{}:SAY_OP  //{}\n", at, stringAt ? stringAt(word(at - 1)) : std::string());
            break;
        default:
            if (operand) {
                out += fmt::format("{}:{}  {}\n", at, name, value);
            } else {
                out += fmt::format("{}:{}\n", at, name);
            }
            break;
        }
    }
    return out;
}

} // namespace Hollowmark
