#pragma once

#include "core/Loader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Hollowmark {

// "TERRAIN.DAT" ("DTERRAIN.DAT" for GK0): the terrain code of every wall texture and, for GK0 and GK1, of every
// floor texture (entries 256 and up).
class TerrainDatLoader : public Loader {
public:
    static constexpr int Normal = 0;
    static constexpr int Ankh = 2;
    static constexpr int Stairsup = 3;
    static constexpr int Stairsdown = 4;
    static constexpr int Pipe = 5;
    static constexpr int Grating = 6;
    static constexpr int Drain = 7;
    static constexpr int ChainedPrincess = 8;
    static constexpr int Window = 9;
    static constexpr int Tapestry = 10;
    static constexpr int Textured_door = 11;
    static constexpr int Water = 16;
    static constexpr int Lava = 32;
    static constexpr int Waterfall = 64;
    static constexpr int WaterFlowSouth = 72;
    static constexpr int WaterFlowNorth = 80;
    static constexpr int WaterFlowWest = 88;
    static constexpr int WaterFlowEast = 96;
    static constexpr int Lavafall = 128;
    static constexpr int Ice_wall = 192;
    static constexpr int Ice_walls = 232; // the file's code; the enumeration's value is 193
    static constexpr int IceNonSlip = 248;

    enum class TerrainTypes : int {
        Unknown = -1,
        Normal = 0,
        Ankh = 2,
        Stairsup = 3,
        Stairsdown = 4,
        Pipe = 5,
        Grating = 6,
        Drain = 7,
        ChainedPrincess = 8,
        Window = 9,
        Tapestry = 10,
        Textured_door = 11,
        Water = 16,
        Lava = 32,
        Waterfall = 64,
        WaterFlowSouth = 72,
        WaterFlowNorth = 80,
        WaterFlowWest = 88,
        WaterFlowEast = 96,
        Lavafall = 128,
        Ice_wall = 192,
        Ice_walls = 193,
        IceNonSlip = 248,
    };

    static constexpr int kEntries = 512;

    std::array<int, kEntries> Terrain{};

    // Reads the running game's file below the game data folder.
    TerrainDatLoader();
    TerrainDatLoader(std::span<const uint8_t> data, const std::string& game) { Read(data, game); }

    void Read(std::span<const uint8_t> data, const std::string& game);

    // Entry `index` of the table, 0 outside it.
    int At(int index) const { return index >= 0 && index < kEntries ? Terrain[static_cast<size_t>(index)] : 0; }

    // The terrain type of a code: the code itself when known, 193 for 232; otherwise a log line and -1.
    static int getTerrain(int terrainNo);
};

} // namespace Hollowmark
