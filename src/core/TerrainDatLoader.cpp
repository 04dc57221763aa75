/*
 * Fills a table of terrain codes from the running game's file, or from bytes given, and turns
 * single codes into terrain types. Read sets DataLoaded only after the last expected entry has
 * been read.
 */
#include "core/TerrainDatLoader.h"

#include "core/GameModel.h"

#include "engine/core/Log.h"

namespace Hollowmark {

TerrainDatLoader::TerrainDatLoader() {
    Path = GameModel::CurrentModel().BasePath + "DATA" + sep + (_RES == GAME_GKDEMO ? "DTERRAIN.DAT" : "TERRAIN.DAT");
    std::vector<uint8_t> bytes;
    if (ReadStreamFile(Path, bytes)) {
        Read(bytes, _RES);
    }
}

void TerrainDatLoader::Read(std::span<const uint8_t> data, const std::string& game) {
    // The reset comes first so that entries a short file does not reach, and the upper half for
    // GK2, read as Normal.
    Terrain.fill(Normal);
    // GK2 has no floor textures of its own: its floors take codes from the one table of textures.
    const int entries = game == GAME_GK2 ? 256 : kEntries;
    WholeRecords whole{data, game == GAME_GKDEMO ? "DTERRAIN.DAT" : "TERRAIN.DAT"};
    for (int e = 0; e < entries; ++e) {
        // Entry 300 lies at byte 600 and is reported as floor texture 44. When Has returns false,
        // the entries read so far stay in the table.
        if (!whole.Has(2 * e, 2, e < 256 ? "texture" : "floor texture", e < 256 ? e : e - 256)) {
            return;
        }
        Terrain[static_cast<size_t>(e)] = ReadWord(data, 2 * e);
    }
    DataLoaded = true;
}

int TerrainDatLoader::getTerrain(int terrainNo) {
    switch (terrainNo) {
    case Normal:
    case Ankh:
    case Stairsup:
    case Stairsdown:
    case Pipe:
    case Grating:
    case Drain:
    case ChainedPrincess:
    case Window:
    case Tapestry:
    case Textured_door:
    case Water:
    case Lava:
    case Waterfall:
    case WaterFlowSouth:
    case WaterFlowNorth:
    case WaterFlowWest:
    case WaterFlowEast:
    case Lavafall:
    case Ice_wall:
    case IceNonSlip:
        return terrainNo;
    case Ice_walls:
        return static_cast<int>(TerrainTypes::Ice_walls);
    default:
        engine::Log("terrain unknown:" + std::to_string(terrainNo));
        return -1;
    }
}

} // namespace Hollowmark
