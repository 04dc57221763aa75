#include "traps/event_processor.h"

#include "core/GameModel.h"
#include "core/Loader.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Hollowmark {

namespace {

std::string SelectedArchive() {
    const GameWorldController* world = GameWorldController::instance;
    return GameModel::CurrentModel().BasePath + (world ? world->SCD_Ark_File_Selected : std::string());
}

} // namespace

event_processor::event_processor() : event_processor(SelectedArchive()) {}

event_processor::event_processor(const std::string& path) {
    if (!Loader::ReadStreamFile(path, scd_ark_file_data)) {
        engine::Log(Loader::DataFilePath(path) + " File not loaded");
        scd_ark_file_data.clear();
        return;
    }
    DataLoaded = true;
}

int64_t event_processor::NoOfBlocks() const {
    if (!DataLoaded) {
        return 0;
    }
    // A count that the directory itself cannot hold is damage, not a block count.
    const int64_t n = Loader::getValAtAddress(scd_ark_file_data, 0, 32);
    const auto room = (static_cast<int64_t>(scd_ark_file_data.size()) - 6) / 12;
    return std::clamp<int64_t>(n, 0, std::max<int64_t>(room, 0));
}

void event_processor::ProcessEvents() {}

} // namespace Hollowmark
