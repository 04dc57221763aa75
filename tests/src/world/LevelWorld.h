#pragma once

#include "fixtures/GameFolder.h"
#include "fixtures/LevelArchiveWriter.h"
#include "world/GameWorldController.h"

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace world_test {

// A game scene ready for level switches: a game folder that is the data folder, the world controller with its
// anchors, and a player. The game id is set in both base classes.
class LevelWorld {
public:
    LevelWorld(engine::Scene& scene, const std::string& game);

    // Writes the level archive as the game's "DATA/LEV.ARK" and returns its bytes.
    std::vector<uint8_t> WriteArchive(const fixtures::LevelArchiveWriter& ark) const;
    // A carried object: a direct child of the inventory anchor.
    engine::SceneObject& Carry(const std::string& name);
    std::vector<uint8_t> ReadSave(int slot) const;
    // Points the next set-up at a save folder's archive, as the restore of a save does.
    void Restore(int slot);

    fixtures::GameFolder folder;
    engine::Scene& scene;
    Hollowmark::GameWorldController& world;
    engine::SceneObject& player;
};

} // namespace world_test
