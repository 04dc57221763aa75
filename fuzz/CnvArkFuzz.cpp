// The conversation archive reader over arbitrary images: damaged tables, offsets and counts past the end, blocks
// that do not fit, GK2 blocks that do not unpack. Input: byte 0 picks the game (odd: GK2), the rest is the image.
#include "conversation/ConversationVM.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using Hollowmark::ConversationVM;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::span<const uint8_t> image(data + 1, size - 1);
    const auto table = (data[0] & 1) != 0 ? ConversationVM::ReadCnvArkGK2(image) : ConversationVM::ReadCnvArk(image);
    // Every slot holds what its header claims (the listing of any code is the machine target's).
    for (const ConversationVM::cnvHeader& h : table) {
        if (h.instuctions.size() != static_cast<size_t>(h.CodeSize) ||
            h.functions.size() != static_cast<size_t>(h.NoOfImportedGlobals)) {
            std::abort();
        }
    }
    // The same bytes as one block.
    ConversationVM::cnvHeader block;
    if (ConversationVM::DecodeBlock(image, block) && block.instuctions.size() != static_cast<size_t>(block.CodeSize)) {
        std::abort();
    }
    return 0;
}
