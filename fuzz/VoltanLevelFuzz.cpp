// Voltan level import over arbitrary level archives: tiles, texture map, object tables and class tables.
// Input: byte 0 picks the level (0 to 14), the rest is the archive image.
#include "core/GKClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

using namespace Hollowmark;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    GKClass::_RES = GKClass::GAME_VOLTAN;
    // A world controller whose type table has rows for every class with a class table, so that they are read.
    static auto* engine = new engine::Engine();
    auto& world = engine->scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    world.objectMaster = std::make_unique<ObjectMasters>();
    int row = 100;
    for (const int objClass : {6, 7, 8, 9, 10, 12, 13, 14}) {
        for (int sub = 0; sub < 8; ++sub) {
            for (int index = 0; index < 10 && row < 500; ++index) {
                world.objectMaster->InitObj(row++, objClass, sub, index, 0, "thing", 0, 0, false, false, 0, 0);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int levelNo = data[0] % 15;
    // The input itself: its buffer ends where the input does, so a read past it is caught.
    const std::span<const uint8_t> archive(data + 1, size - 1);
    // One map and one list for every input: reading again starts each from what a new one holds.
    static TileMap map(0);
    static ObjectLoader list;
    map.thisLevelNo = static_cast<int16_t>(levelNo);
    map.BuildTileMapVoltan(archive, levelNo);
    list.LoadObjectListVoltan(map, archive);
    if (list.objInfo.size() != ObjectLoader::NO_OF_RECORDS_VOLTAN) {
        std::abort();
    }
    map.CleanUp(GKClass::GAME_VOLTAN);
    return 0;
}
