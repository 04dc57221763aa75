/*
 * Reads the scheduled-event archive into blocks of rows and runs those rows on request. The
 * constructor loads the file, has ReadArchive check and split its bytes, and writes a report if
 * the world controller asks for one. ProcessEvents then walks the blocks in order, opening the
 * shared gate event_base::Executing for each and dropping rows that mark themselves clear. A
 * block's index is also the number of its quest clock, so blocks must keep their places.
 */
#include "traps/event_processor.h"

#include "core/GameModel.h"
#include "core/Loader.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Hollowmark {

namespace {

std::string SelectedArchive() {
    const GameWorldController* world = GameWorldController::instance;
    return GameModel::CurrentModel().BasePath + (world ? world->SCD_Ark_File_Selected : std::string());
}

// The result is unsigned, so a damaged offset with its top bit set becomes a large number that the
// size tests catch, not a negative one.
uint32_t Value32(std::span<const uint8_t> data, size_t at) {
    return static_cast<uint32_t>(Loader::getValAtAddress(data, static_cast<int64_t>(at), 32));
}

} // namespace

event_processor::event_processor() : event_processor(SelectedArchive()) {}

event_processor::event_processor(const std::string& path) {
    std::vector<uint8_t> data;
    if (!Loader::ReadStreamFile(path, data)) {
        engine::Log(Loader::DataFilePath(path) + " File not loaded");
        return;
    }
    DataLoaded = true;
    events_blocks = ReadArchive(data);
    const GameWorldController* world = GameWorldController::instance;
    // The report is written before any event has run, so it shows every row that was read.
    if (world && world->CreateReports) {
        WriteEventReport();
    }
}

std::vector<event_processor::event_block> event_processor::ReadArchive(std::span<const uint8_t> data) {
    std::vector<event_block> blocks;
    if (data.size() < 4) {
        return blocks;
    }
    // Each block takes 12 bytes of directory after the 6 of the count; a count beyond that is damage.
    const uint64_t stated = Value32(data, 0);
    const uint64_t room = data.size() >= 6 ? (data.size() - 6) / 12 : 0;
    if (stated > room) {
        engine::Logf("SCD.ARK names {} blocks but its directory holds {}", stated, room);
    }
    const size_t n = static_cast<size_t>(std::min(stated, room));
    // Every block gets its place now, so one skipped below stays empty and later blocks keep their
    // numbers.
    blocks.resize(n);
    for (size_t bNo = 0; bNo < n; ++bNo) {
        // The directory holds n offsets from byte 6, n values that are not read here, then n
        // lengths. With n = 16 the offsets start at 6, the lengths at 6 + 128 = 134, and the
        // directory ends at 198.
        const uint64_t offset = Value32(data, 6 + 4 * bNo);
        uint64_t length = Value32(data, 6 + 8 * n + 4 * bNo);
        if (offset == 0) {
            engine::Log("No Scd.ark data for this level");
            continue;
        }
        if (offset >= data.size()) {
            engine::Logf("SCD.ARK block {} at {} lies past the end of the file", bNo, offset);
            continue;
        }
        if (length > data.size() - offset) {
            engine::Logf("SCD.ARK block {} of {} bytes runs past the end of the file", bNo, length);
            length = data.size() - offset;
        }
        const std::span<const uint8_t> buffer = data.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
        size_t rows = buffer.empty() ? 0 : buffer[0];
        if (rows == 0) {
            continue;
        }
        // Counts whole rows only: a block of 360 bytes leaves 34 after byte 326, which is room for
        // 2 rows. A block shorter than 326 bytes has none.
        const size_t fit = buffer.size() >= FirstRow ? (buffer.size() - FirstRow) / event_base::RowBytes : 0;
        if (rows > fit) {
            engine::Logf("SCD.ARK block {} names {} rows but holds {}", bNo, rows, fit);
            rows = fit;
        }
        event_block& block = blocks[bNo];
        for (size_t i = 0; i < static_cast<size_t>(HeaderBytes) && i < buffer.size(); ++i) {
            block.eventheader[i] = buffer[i];
        }
        block.events.reserve(rows);
        for (size_t i = 0; i < rows; ++i) {
            const size_t start = FirstRow + event_base::RowBytes * i;
            std::unique_ptr<event_base> row = event_base::Make(buffer[start + 2]);
            // The result needs no test: rows was cut to fit, so all 16 bytes from start lie inside
            // the buffer.
            row->InitRawData(static_cast<int>(bNo), start, buffer);
            block.events.push_back(std::move(row));
        }
    }
    return blocks;
}

void event_processor::ProcessEvents() {
    for (event_block& block : events_blocks) {
        // Opened for each block so that a condition that failed in one does not hold back the rows
        // of the next.
        event_base::Executing = true;
        for (std::unique_ptr<event_base>& row : block.events) {
            if (!row) {
                continue;
            }
            row->Process();
            if (row->clear) {
                // Only the pointer is emptied. The vector keeps its length, so the loop stays
                // valid and the remaining rows keep their numbers in the report.
                row.reset();
            }
        }
    }
}

std::string event_processor::EventReport() const {
    std::string text;
    for (size_t bNo = 0; bNo < events_blocks.size(); ++bNo) {
        const auto& rows = events_blocks[bNo].events;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r]) {
                text += "\nBlock " + std::to_string(bNo) + " Row " + std::to_string(r) + "\n" +
                        rows[r]->ReportEventDetails();
            }
        }
    }
    return text;
}

void event_processor::WriteEventReport() const {
    const std::string path = engine::files::PersistentDataPath() + "../_scd_report.txt";
    if (!engine::files::WriteAllText(path, EventReport())) {
        engine::LogError("WriteEventReport : the report could not be written to " + path);
    }
}

} // namespace Hollowmark
