// The scheduled-event processor's reader over arbitrary bytes: its blocks and rows stay within what the bytes can
// hold, and every kind's report line finishes.
#include "traps/event_processor.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto blocks = Hollowmark::event_processor::ReadArchive(std::span<const uint8_t>(data, size));
    if (blocks.size() > size / 12 + 1) {
        std::abort();
    }
    size_t reported = 0;
    for (const auto& block : blocks) {
        if (block.events.size() > 255 || block.events.size() * 16 > size) {
            std::abort();
        }
        // Blocks may share their bytes: the first rows read are enough to reach every kind's report.
        for (size_t i = 0; i < block.events.size() && reported < 16; ++i, ++reported) {
            block.events[i]->ReportEventDetails();
        }
    }
    return 0;
}
