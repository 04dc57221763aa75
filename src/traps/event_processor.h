#pragma once

#include "core/GKClass.h"
#include "traps/event_base.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

// GK2's scheduled-event processor: reads the event archive once when the levels are set up, keeps its rows, and
// runs them on request (at each level switch and each conversation's end). Rows for one level run once and are
// forgotten; rows for a level group run every time their gates hold. Nothing writes the archive.
class event_processor : public GKClass {
public:
    static constexpr int HeaderBytes = 323;
    static constexpr size_t FirstRow = 326;

    struct event_block {
        std::array<int, 325> eventheader{}; // kept, not used
        std::vector<std::unique_ptr<event_base>> events; // an entry is empty once its row is used up
    };

    std::vector<event_block> events_blocks;
    bool DataLoaded = false;

    // Reads the world controller's SCD_Ark_File_Selected under the game data folder; a missing file is logged
    // with " File not loaded" and leaves the processor without blocks.
    event_processor();
    explicit event_processor(const std::string& path);
    virtual ~event_processor() = default;

    // The blocks of an archive's bytes. A directory, block or row that runs past the end is cut to what the
    // bytes hold, with a log line.
    static std::vector<event_block> ReadArchive(std::span<const uint8_t> data);

    int64_t NoOfBlocks() const { return static_cast<int64_t>(events_blocks.size()); }

    // Runs every row of every block once, in order, each block starting with its gate open; used-up rows go.
    virtual void ProcessEvents();

    // The developer report of every row still held.
    std::string EventReport() const;
    // Writes EventReport to "_scd_report.txt" in the folder above the app's data folder.
    void WriteEventReport() const;
};

} // namespace Hollowmark
