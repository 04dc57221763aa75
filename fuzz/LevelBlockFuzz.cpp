// Level blocks of every GK game id read, written back and queried, whatever their bytes.
// Input: byte 0 picks the game (mod 3: GK0, GK1, GK2), byte 1 the level number, bytes 2-3 the length of the
// texture-map block that follows them; the rest is the level block. GK1's overlay block is the level block's tail.
#include "core/DataLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "fixtures/GameFolder.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using Hollowmark::DataLoader;
using Hollowmark::GameWorldController;
using Hollowmark::GKClass;
using Hollowmark::LevelServices;
using Hollowmark::ObjectLoader;
using Hollowmark::ObjectMasters;
using Hollowmark::TileMap;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    static const fixtures::TempFolder persistent("hm_fuzz_level_");
    engine::files::SetPersistentDataPath(persistent.Path());
    LevelServices::TerrainAt = [](int index) { return index >= 0 && index < 512 ? index % 256 : 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    static const std::string games[] = {GKClass::GAME_GKDEMO, GKClass::GAME_GK1, GKClass::GAME_GK2};
    // A world controller with the object type table of each game, made once.
    static engine::Engine engine;
    static std::vector<std::unique_ptr<ObjectMasters>> tables = [] {
        engine.scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
        std::vector<std::unique_ptr<ObjectMasters>> made;
        for (const std::string& game : games) {
            GKClass::_RES = game;
            made.push_back(std::make_unique<ObjectMasters>());
        }
        return made;
    }();
    GKClass::_RES = games[data[0] % 3];
    GameWorldController::instance->objectMaster = std::move(tables[data[0] % 3]);
    const int levelNo = data[1] % 80;
    const size_t texLength = std::min<size_t>(data[2] | (data[3] << 8), size - 4);

    // Blocks of the input's own length, so that a read past one is caught.
    DataLoader::GKBlock tex, lev, ovl;
    tex.Data.assign(data + 4, data + 4 + texLength);
    tex.DataLen = static_cast<int64_t>(texLength);
    lev.Data.assign(data + 4 + texLength, data + size);
    lev.DataLen = static_cast<int64_t>(lev.Data.size());
    const size_t ovlLength = std::min<size_t>(lev.Data.size(), TileMap::OVERLAY_BLOCK_SIZE);
    ovl.Data.assign(lev.Data.end() - static_cast<long>(ovlLength), lev.Data.end());
    ovl.DataLen = static_cast<int64_t>(ovlLength);

    // One map and one list for every input: reading again resets them, so each input is read as by a new map
    // and list, without the half megabyte of tiles and records made and freed per input.
    static const auto map = std::make_unique<TileMap>(0);
    static const auto list = [] {
        auto made = std::make_unique<ObjectLoader>();
        made->WriteDiagnosticListing = false;
        return made;
    }();
    map->thisLevelNo = static_cast<int16_t>(levelNo);
    map->BuildTileMapGK(levelNo, lev, tex, ovl);
    list->LoadObjectList(*map, lev);
    if (list->objInfo.size() != ObjectLoader::NO_OF_RECORDS) {
        std::abort();
    }
    for (int i = 0; i < ObjectLoader::NO_OF_RECORDS; i += 7) {
        ObjectLoader::CalcObjectXYZ(*map, *list, i, 1);
        ObjectLoader::UniqueObjectName(list->objInfo[i]);
    }
    map->getSignature();

    list->RebuildFreeLists();
    int64_t datalen = 0;
    // Written into one buffer whose room is kept: a fresh block per input costs page faults, not checks.
    static std::vector<uint8_t> written;
    map->TileMapToBytes({}, datalen, list.get(), written);
    if (written.size() != static_cast<size_t>(TileMap::LEVEL_BLOCK_SIZE)) {
        std::abort();
    }
    map->TextureMapToBytes();
    map->OverlayInfoToBytes();
    tables[data[0] % 3] = std::move(GameWorldController::instance->objectMaster);
    return 0;
}
