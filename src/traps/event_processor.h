#pragma once

#include "core/GKClass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hollowmark {

// GK2's scheduled-event processor: holds the event archive read when the levels are set up and runs its rows
// on request. It does not decode the rows and their kinds yet, so a run finds nothing to do.
class event_processor : public GKClass {
public:
    // The archive as read ("SCD.ARK" of the game data folder, or of the save folder after a restore).
    std::vector<uint8_t> scd_ark_file_data;
    bool DataLoaded = false;

    // Reads the world controller's SCD_Ark_File_Selected under the game data folder; a missing file is logged
    // with " File not loaded" and leaves the processor empty.
    event_processor();
    explicit event_processor(const std::string& path);
    virtual ~event_processor() = default;

    // The number of blocks the archive's directory names (0 when nothing was read).
    int64_t NoOfBlocks() const;

    // Runs every scheduled event of every block once, dropping those that ask to be cleared.
    virtual void ProcessEvents();
};

} // namespace Hollowmark
