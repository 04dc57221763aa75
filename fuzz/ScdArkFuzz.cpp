// The event archive over arbitrary bytes: the processor's reader keeps within the bytes and its report finishes,
// and both views of the dump finish, the table keeping its header line.
#include "tools/WhatTheHellIsSCD_ARK.h"
#include "traps/event_processor.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> archive(data, size);
    const auto blocks = Hollowmark::event_processor::ReadArchive(archive);
    if (blocks.size() > size / 12 + 1) {
        std::abort();
    }
    for (const auto& block : blocks) {
        if (block.events.size() * 16 > size) {
            std::abort();
        }
        for (const auto& row : block.events) {
            row->ReportEventDetails();
        }
    }
    const std::string table = Hollowmark::WhatTheHellIsSCD_ARK::DumpText(archive, true);
    if (table.rfind("Address,Block,Level,", 0) != 0) {
        std::abort();
    }
    Hollowmark::WhatTheHellIsSCD_ARK::DumpText(archive, false);
    return 0;
}
