// The conversation machine running arbitrary code for a bounded number of instructions: jumps anywhere, returns
// to any popped value, pushes and writes outside the cells, operands missing at the end. Input: byte 0 is the
// number of function records (their numbers follow, one byte each), byte 1 the frame base / 16, the rest the
// code words.
#include "conversation/ConversationVM.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>

using Hollowmark::CnvStack;
using Hollowmark::ConversationVM;

namespace {
constexpr int kSteps = 2000;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    ConversationVM::cnvHeader h;
    size_t at = 0;
    const size_t records = data[at++] % 8;
    const int base = data[at++] * 16;
    for (size_t i = 0; i < records && at < size; ++i, ++at) {
        h.functions.push_back({"f", data[at], i % 2 == 0 ? ConversationVM::import_function : ConversationVM::import_variable, 0});
    }
    for (; at + 1 < size; at += 2) {
        h.instuctions.push_back(static_cast<int16_t>(data[at] | data[at + 1] << 8));
    }
    h.CodeSize = static_cast<int>(h.instuctions.size());
    h.NoOfImportedGlobals = static_cast<int>(h.functions.size());

    CnvStack s(4096);
    s.stackp(200);
    s.basep = base;
    for (int step = 0; step < kSteps; ++step) {
        const ConversationVM::Executed e = ConversationVM::Execute(h, s);
        if (e.outcome == ConversationVM::Outcome::Finished) {
            break;
        }
        if (e.outcome == ConversationVM::Outcome::CallFunction) {
            const auto& f = h.functions.at(static_cast<size_t>(e.value));
            if (f.import_type != ConversationVM::import_function) {
                std::abort();
            }
            // A built-in's arguments: the count on top, the cell indexes below it.
            const int count = s.at(s.stackptr - 1);
            for (int k = 1; k <= (count > 0 && count < 10 ? count : 0); ++k) {
                (void)s.at(s.at(s.stackptr - 1 - k));
            }
            s.result_register = count;
        }
        if (e.outcome != ConversationVM::Outcome::Continue) {
            if (e.next > h.CodeSize - 1) {
                break;
            }
            s.instrp = e.next;
        }
        // The machine only ever goes on inside the code.
        if (s.instrp < 0 || s.instrp >= h.CodeSize) {
            std::abort();
        }
    }
    (void)ConversationVM::InstructionListing(h, {});
    return 0;
}
