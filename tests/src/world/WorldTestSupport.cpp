/*
 * Sets up what the world tests share: an object type table with chosen item types, and levels
 * packed into an archive, read back and written out again. The choice made through UseItemTypes is
 * remembered in one static table, so that ReadLevel can install it again after changing the game
 * id. Installing needs a world controller, which the WorldTest constructor provides.
 */
#include "WorldTestSupport.h"

#include "engine/core/Statics.h"

#include "fixtures/ArkWriter.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include <gtest/gtest.h>

namespace world_test {

using Hollowmark::DataLoader;
using Hollowmark::GameWorldController;
using Hollowmark::GKClass;
using Hollowmark::ObjectMasters;

namespace {

struct TypeTable {
    bool used = false;
    std::map<int, int> types;
    std::map<int, std::string> descs;
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

// Exists for its side effect at start-up: it registers a function that empties the remembered
// choice. Table() keeps its static inside a function, so it is ready whatever the order of static
// initialisation.
const bool registered = engine::Statics::Register([] { Table() = TypeTable(); });

void InstallTable() {
    GameWorldController* world = GameWorldController::instance;
    if (!world) {
        ADD_FAILURE() << "item types need the world controller of a WorldTest";
        return;
    }
    const TypeTable& t = Table();
    auto table = std::make_unique<ObjectMasters>();
    for (const auto& [id, type] : t.types) {
        // Copied by value, because InitObj is about to overwrite this very row. The row's class,
        // sub-class and index are set to 0.
        const ObjectMasters::ObjectProperties row = table->objProp[id];
        const auto desc = t.descs.find(id);
        table->InitObj(id, 0, 0, 0, type, desc == t.descs.end() ? row.desc : desc->second, row.WorldIndex,
                       row.InventoryIndex, row.isUseable, row.isMoveable, row.startFrame, row.useSprite);
    }
    world->objectMaster = std::move(table);
}

} // namespace

WorldTest::WorldTest() {
    Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
}

void UseItemTypes(const std::map<int, int>& types, const std::map<int, std::string>& descs) {
    TypeTable& t = Table();
    // A new choice replaces the earlier one rather than adding to it.
    t.used = true;
    t.types = types;
    t.descs = descs;
    InstallTable();
}

std::string GameId(Game game) {
    switch (game) {
    case Game::GK0:
        return GKClass::GAME_GKDEMO;
    case Game::GK1:
        return GKClass::GAME_GK1;
    case Game::GK2:
        return GKClass::GAME_GK2;
    }
    return GKClass::GAME_GK1;
}

Level ReadLevel(Game game, const fixtures::LevelBlockBuilder& builder, int levelNo,
                const std::vector<int>& textureEntries) {
    GKClass::_RES = GameId(game);
    // The table depends on the game id set just above, so it is made anew.
    if (Table().used) {
        InstallTable();
    }
    const auto format = game == Game::GK2 ? fixtures::ArkWriter::Format::GK2 : fixtures::ArkWriter::Format::GK1;
    fixtures::ArkWriter writer(format);
    // Empty blocks fill the numbers before the level. For levelNo 2 the level is block 2, the
    // texture map 3 and the overlay 4.
    for (int i = 0; i < levelNo; ++i) {
        writer.AddEmpty();
    }
    writer.Add(builder.LevelBlock(game));
    const int texBlock = writer.Add(fixtures::LevelBlockBuilder::TextureMapBlock(game, textureEntries));
    const int ovlBlock = writer.Add(builder.OverlayBlock());

    Level level;
    level.ark = writer.Bytes();
    const int64_t levelLength = Hollowmark::TileMap::LEVEL_BLOCK_SIZE;
    DataLoader::LoadGKBlock(level.ark, levelNo, levelLength, level.lev);
    const int64_t texLength = game == Game::GK0 ? 121 : (game == Game::GK1 ? 122 : 134);
    DataLoader::LoadGKBlock(level.ark, texBlock, texLength, level.tex);
    // The overlay block is written for each game but loaded for GK1 alone.
    if (game == Game::GK1) {
        DataLoader::LoadGKBlock(level.ark, ovlBlock, Hollowmark::TileMap::OVERLAY_BLOCK_SIZE, level.ovl);
    }
    level.map = std::make_unique<Hollowmark::TileMap>(levelNo);
    level.list = std::make_unique<Hollowmark::ObjectLoader>();
    level.map->BuildTileMapGK(levelNo, level.lev, level.tex, level.ovl);
    level.list->LoadObjectList(*level.map, level.lev);
    return level;
}

std::vector<uint8_t> WriteLevel(const Level& level) {
    // This changes the caller's list although the level is const, because the constness stops at
    // the pointer.
    level.list->RebuildFreeLists();
    int64_t datalen = 0;
    return level.map->TileMapToBytes(level.ark, datalen, level.list.get());
}

} // namespace world_test
