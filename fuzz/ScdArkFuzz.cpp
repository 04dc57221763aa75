// The event-archive dump over arbitrary bytes: both views finish, and the table keeps its header line.
#include "tools/WhatTheHellIsSCD_ARK.h"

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
    const std::string table = Hollowmark::WhatTheHellIsSCD_ARK::DumpText(archive, true);
    if (table.rfind("Address,Block,Level,", 0) != 0) {
        std::abort();
    }
    Hollowmark::WhatTheHellIsSCD_ARK::DumpText(archive, false);
    return 0;
}
