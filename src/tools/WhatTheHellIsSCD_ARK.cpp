/*
 * Reads an event archive and writes its blocks to a report, as a table or as plain text.
 * DumpScdArkInfo handles the files, while DumpText works on bytes alone. For each block DumpText
 * looks up offset, flags and length, unpacks or slices the data, clamps it to what is there, then
 * prints the 16-byte rows that start at byte 326.
 */
#include "tools/WhatTheHellIsSCD_ARK.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Hollowmark {

namespace {

constexpr int64_t kRowsStart = 326;
constexpr int64_t kRowSize = 16;
constexpr int64_t kHeaderLast = 323;

// Taking a 64-bit number makes bytes print as decimal digits, not as characters.
void AppendNumber(std::string& text, int64_t value) {
    fmt::format_to(std::back_inserter(text), "{}", value);
}

} // namespace

const char* WhatTheHellIsSCD_ARK::EventTypeName(int type) {
    switch (type) {
    case 1:
        return "SetGoal";
    case 3:
        return "KillNPC";
    case 5:
        return "FireTrigger";
    case 10:
        return "Condition";
    case 245:
        return "RemoveNPC";
    case 248:
        return "RaceAttitude";
    case 249:
        return "SetProps";
    case 251:
        return "ScheduledEvent";
    case 253:
        return "KillNPCorRace";
    case 254:
        return "PlaceNPC";
    case 255:
        return "SetGoal Alt";
    default:
        return "UNK";
    }
}

std::string WhatTheHellIsSCD_ARK::ReportPath() const {
    // The parts are joined as they are, so stepping up a folder relies on the data path ending in
    // a separator.
    return engine::files::PersistentDataPath() + (TableView ? "../_scd_ark.csv" : "../_scd_ark.txt");
}

void WhatTheHellIsSCD_ARK::DumpScdArkInfo(const std::string& SCD_Ark_File_Path) {
    if (!DoTheThingThisCodeDoes) {
        return;
    }
    const std::string report = ReportPath();
    // Emptied before the read, so a failed load leaves an empty report and not the previous dump.
    engine::files::WriteAllText(report, "");
    const std::string basePath = GameModel::CurrentModel().BasePath;
    std::vector<uint8_t> archive;
    if (!Loader::ReadStreamFile(basePath + SCD_Ark_File_Path, archive)) {
        engine::Log(basePath + SCD_Ark_File_Path + " File not loaded");
        return;
    }
    engine::files::WriteAllText(report, DumpText(archive, TableView) + "\n");
}

std::string WhatTheHellIsSCD_ARK::DumpText(std::span<const uint8_t> archive, bool tableView) {
    std::string text =
        tableView ? "Address,Block,Level,1,Type,TypeDesc,Variable/TileX,IsQuest/TileY,5,6,7,8,9,10,11,12,13,14,15\n"
                  : "";
    const auto size = static_cast<int64_t>(archive.size());
    const int64_t n = Loader::getValAtAddress(archive, 0, 32);
    // The table must lie inside the file: a count that it cannot hold is damage, not blocks.
    const int64_t room = std::max<int64_t>((size - 6) / 12, 0);
    const int64_t blocks = std::clamp<int64_t>(n, 0, room);
    if (blocks != n) {
        engine::LogErrorf("_scd_ark : the archive names {} blocks but its table holds {}; {} are dumped", n, room,
                          blocks);
    }
    std::vector<uint8_t> unpacked;
    for (int64_t b = 0; b < blocks; ++b) {
        // The three tables follow one another, each 4 * blocks long. With 16 blocks the offsets
        // start at byte 6, the flags at 70 and the lengths at 134.
        const int64_t offset = Loader::getValAtAddress(archive, 6 + 4 * b, 32);
        const int64_t flags = Loader::getValAtAddress(archive, 6 + 4 * blocks + 4 * b, 32);
        int64_t length = Loader::getValAtAddress(archive, 6 + 8 * blocks + 4 * b, 32);
        if (offset == 0) {
            engine::Log("No Scd.ark data for this level");
        }
        std::span<const uint8_t> data;
        // Stays 0 for a packed block, whose row addresses then count from the start of its
        // unpacked data; a plain block uses its place in the archive.
        int64_t address = 0;
        if ((flags & 2) != 0) {
            // The offset comes from the file, so it is checked before anything is unpacked from
            // it; a bad one leaves the block empty.
            if (offset < 0 || offset >= size) {
                engine::LogErrorf("_scd_ark : block {} starts at 0x{:X}, outside the archive", b, offset);
            } else {
                unpacked = DataLoader::unpackGK2(archive, offset, length);
                // The last step of the unpacking may run past the block's own size: those bytes are not rows.
                const int64_t stated = Loader::getValAtAddress(archive, offset, 32);
                // The smallest of the three sizes wins: length 1000, stated 980 and 990 unpacked
                // bytes give 980.
                length = std::clamp<int64_t>(std::min(length, stated), 0, static_cast<int64_t>(unpacked.size()));
                // A view into unpacked, which is declared outside the loop and must stay unchanged
                // while this block is printed.
                data = std::span<const uint8_t>(unpacked).first(static_cast<size_t>(length));
            }
        } else {
            address = offset;
            // Clamping the start first keeps size - start from going negative. In an archive of
            // 5000 bytes, a block at 4900 claiming 400 keeps 100.
            const int64_t start = std::clamp<int64_t>(offset, 0, size);
            const int64_t kept = std::clamp<int64_t>(length, 0, size - start);
            if (kept != length) {
                engine::LogErrorf("_scd_ark : block {} claims {} bytes at 0x{:X}; {} are in the archive", b, length,
                                  offset, kept);
            }
            data = archive.subspan(static_cast<size_t>(start), static_cast<size_t>(kept));
        }
        const auto end = static_cast<int64_t>(data.size());
        // The first byte only decides whether the block is empty and is printed as the row count;
        // the loops below run to the end of the data instead.
        const int rows = data.empty() ? 0 : data[0];

        if (!tableView) {
            text += "Block no ";
            AppendNumber(text, b);
            text += " at address ";
            AppendNumber(text, address);
            text += "\nNo of rows ";
            AppendNumber(text, rows);
            text += "\n";
            if (rows == 0) {
                continue;
            }
            text += "Unknown info 1-325\n";
            for (int64_t i = 1; i <= kHeaderLast && i < end; ++i) {
                AppendNumber(text, data[static_cast<size_t>(i)]);
                text += "\n";
            }
            text += "Row Data\nr\n";
            for (int64_t i = kRowsStart; i < end; ++i) {
                AppendNumber(text, data[static_cast<size_t>(i)]);
                text += "\n";
                // Closes a row after its sixteenth byte: the first row is bytes 326 to 341.
                if ((i - kRowsStart + 1) % kRowSize == 0) {
                    text += "r\n";
                }
            }
            continue;
        }

        if (rows == 0) {
            continue;
        }
        for (int64_t i = kRowsStart; i < end; ++i) {
            const int64_t column = (i - kRowsStart) % kRowSize;
            const int value = data[static_cast<size_t>(i)];
            // A row opens with two extra cells, its address and its block number. For a plain
            // block at 1000 the first row shows 1326 and the second 1342.
            if (column == 0) {
                AppendNumber(text, address + i);
                text += ",";
                AppendNumber(text, b);
                text += ",";
            }
            AppendNumber(text, value);
            // The type's name goes in as an extra cell after its number, as in 253,KillNPCorRace,
            // which matches the TypeDesc heading.
            if (column == 2) {
                text += ",";
                text += EventTypeName(value);
            }
            text += column == kRowSize - 1 ? "\n" : ",";
        }
        // Leaves a blank line after a block of whole rows, or ends the line of a last row that was
        // cut short.
        text += "\n";
    }
    return text;
}

} // namespace Hollowmark
