// The GK1 and GK2 player-file readers over arbitrary stored files.
// Input: byte 0 picks the game (odd: GK2), the rest is "PLAYER.DAT" as stored (scrambled).
#include "PlayerFileScene.h"

#include "player/SaveGame.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
PlayerFileScene* scene = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    scene = new PlayerFileScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const bool gk2 = (data[0] & 1) != 0;
    scene->UseGame(gk2);
    std::vector<uint8_t> stored(data + 1, data + size);
    const bool readable = Hollowmark::SaveGame::IsReadable(stored, gk2);
    const bool applied = gk2 ? Hollowmark::SaveGame::ApplyPlayerDatGK2(stored, "/nonexistent/", 1)
                             : Hollowmark::SaveGame::ApplyPlayerDatGK1(stored, "/nonexistent/", 1);
    if (readable != applied) {
        std::abort();
    }
    // Every record the file holds became a carried object, no more.
    const size_t fixed =
        static_cast<size_t>(gk2 ? Hollowmark::SaveGame::GK2FixedSize : Hollowmark::SaveGame::GK1FixedSize);
    if (applied && scene->world->inventoryLoader &&
        scene->world->inventoryLoader->objInfo.size() != (stored.size() - fixed) / 8 + 1) {
        std::abort();
    }
    Hollowmark::SaveGame::ResetInventory();
    scene->engine.scene().FlushDestroys();
    // The record list goes with its objects: memory held from one input to the next makes libFuzzer run the input
    // again to look for a leak.
    scene->world->inventoryLoader.reset();
    // What a frame would do: drain the queues of moved transforms and new colliders, which grow until then.
    scene->engine.physics().SyncTransforms();
    return 0;
}
