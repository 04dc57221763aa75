// Shared set-up of the image fuzzers: a game folder with palettes and auxiliary palettes, and a world controller
// holding the palette store.
#pragma once

#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/GameFolder.h"
#include "fixtures/PaletteWriter.h"
#include "world/GameWorldController.h"

#include <array>
#include <memory>

namespace image_fuzz {

// Members are destroyed in reverse order, so the engine and its scene go before the game folder
// they were set up over.
struct World {
    fixtures::GameFolder folder;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    World() {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        folder.Write("DATA/PALS.DAT", fixtures::StandardPalsDat());
        // Each entry wraps at 256 and differs from group to group: group 2, entry 3 is 2 * 16 + 3
        // * 7 = 53, while group 31, entry 15 is 601, stored as 89.
        std::array<fixtures::AuxGroup, 32> groups{};
        for (size_t g = 0; g < groups.size(); ++g) {
            for (size_t u = 0; u < 16; ++u) {
                groups[g][u] = static_cast<uint8_t>(g * 16 + u * 7);
            }
        }
        folder.Write("DATA/ALLPALS.DAT", fixtures::AuxPalFile(groups));
        auto& world =
            engine->scene().CreateObject("GameWorldController").AddComponent<Hollowmark::GameWorldController>();
        // Comes last because the loader is given a palette file that must already be written under
        // the base path set above.
        world.palLoader = std::make_unique<Hollowmark::PaletteLoader>("DATA/PALS.DAT", -1);
    }
};

// Built on the first call and kept for the whole run, so files written into the folder by one
// input are still there for the next.
inline World& Get() {
    static World world;
    return world;
}

} // namespace image_fuzz
