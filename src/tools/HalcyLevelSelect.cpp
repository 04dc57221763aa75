/*
 * Fills a dropdown with the names of the map files and turns the chosen option back into a full
 * path in MapSelected. The option number is the link between the two, so pFiles and the dropdown's
 * options must keep the same order and length.
 */
#include "tools/HalcyLevelSelect.h"

#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Hollowmark {

std::string HalcyLevelSelect::MapSelected;

namespace {
const bool registered = engine::Statics::Register([] { HalcyLevelSelect::MapSelected.clear(); });
} // namespace

void HalcyLevelSelect::Start() {
    GuiBase::Start();
    const GameWorldController* world = GameWorldController::instance;
    if (world) {
        // Joined without a separator, so path_halcy has to end with its own.
        ListMaps(world->path_halcy + "Maps");
    }
}

void HalcyLevelSelect::ListMaps(const std::string& folder) {
    pFiles.clear();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) {
            pFiles.push_back(entry.path().string());
        }
    }
    // The folder's own order is the file system's; name order keeps the list the same on every device.
    std::sort(pFiles.begin(), pFiles.end());
    if (Select) {
        Select->options.clear();
        for (const std::string& path : pFiles) {
            Select->options.push_back(std::filesystem::path(path).filename().string());
        }
        Select->RefreshShownValue();
    }
}

void HalcyLevelSelect::SelectOption() {
    // Without a dropdown the first file is taken. An empty list leaves the earlier choice in
    // place.
    const int option = Select ? Select->value() : 0;
    if (option >= 0 && static_cast<size_t>(option) < pFiles.size()) {
        MapSelected = pFiles[static_cast<size_t>(option)];
    }
}

} // namespace Hollowmark
