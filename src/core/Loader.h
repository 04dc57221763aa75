#pragma once

#include "core/GKClass.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

// Base of every data-file reader: files are read whole, then fields are picked out by byte offset.
class Loader : public GKClass {
public:
    std::string Path;
    bool DataLoaded = false;

    // A data path written with "--" between folder and file, with every "--" turned into GKClass::sep.
    static std::string WithSeparators(std::string path);

    // What the missing-file message asks the user to do.
    static constexpr const char* kCheckGameFolder =
        "Check the game folder on the start screen and make sure the game's files have been extracted.";

    // A full path whose "--" after BasePath (or the music or persistent data folder) become GKClass::sep.
    static std::string DataFilePath(std::string path);

    // The path through DataFilePath. False when missing (HUD text + log line) or unreadable (a log line with the
    // system's reason); buffer then empty.
    static bool ReadStreamFile(std::string path, std::vector<uint8_t>& buffer);

    // Little-endian 8/16/24-bit unsigned or 32-bit signed value; bytes outside the buffer read as 0
    // (readers check their counts and offsets against the size themselves). Other sizes: log line, -1.
    static int64_t getValAtAddress(std::span<const uint8_t> buffer, int64_t Address, int size);

    // Little-endian byte and word for readers that decode many fields: bytes outside the buffer read as 0, as with
    // getValAtAddress, without its size dispatch per field.
    static int ReadByte(std::span<const uint8_t> data, int64_t offset) {
        return offset >= 0 && offset < static_cast<int64_t>(data.size()) ? data[static_cast<size_t>(offset)] : 0;
    }
    static int ReadWord(std::span<const uint8_t> data, int64_t offset) {
        return ReadByte(data, offset) | (ReadByte(data, offset + 1) << 8);
    }

    // Tells whether a fixed-layout record lies whole in a file; the first that does not is logged once with the
    // file, the table, the record and its offset, and the reader keeps the defaults from there on.
    struct WholeRecords {
        std::span<const uint8_t> data;
        const char* file;
        bool reported = false;

        bool Has(int64_t offset, int64_t size, const char* table, int record);
    };
};

} // namespace Hollowmark
