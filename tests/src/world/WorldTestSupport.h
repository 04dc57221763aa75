#pragma once

#include "EngineTest.h"
#include "core/DataLoader.h"
#include "fixtures/LevelBlockBuilder.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace world_test {

using Game = fixtures::LevelBlockBuilder::Game;

// A scene with a world controller, whose object type table the level model reads.
class WorldTest : public EngineTest {
protected:
    WorldTest();
};

// The world controller's object type table for the test's game, with the item types (and descriptions) of the ids
// named here put in place of the table's own. ReadLevel makes it again for the game it reads.
void UseItemTypes(const std::map<int, int>& types = {}, const std::map<int, std::string>& descs = {});

// The game id that a fixture game stands for.
std::string GameId(Game game);

// One level as the level switch reads it: archive, blocks, the tile map and the object list.
struct Level {
    std::vector<uint8_t> ark;
    Hollowmark::DataLoader::GKBlock lev, tex, ovl;
    std::unique_ptr<Hollowmark::TileMap> map;
    std::unique_ptr<Hollowmark::ObjectLoader> list;
};

// Writes the builder's block (and a texture-map block, and for GK1 an overlay block) into an archive as level
// `levelNo`, sets the game id, and reads the level back with the level block reader.
Level ReadLevel(Game game, const fixtures::LevelBlockBuilder& builder, int levelNo = 0,
                const std::vector<int>& textureEntries = {});

// The level written back: free lists rebuilt from the in-use flags, then the level block writer.
std::vector<uint8_t> WriteLevel(const Level& level);

} // namespace world_test
