#include "world/ObjectChains.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace Hollowmark {

namespace {

// A terrain trap at tile (x, y) changes the area its fine position gives, which stops at the map's edge, and the
// tiles around that area inside the border are drawn again.
using Columns = std::array<TileInfo*, TileMap::TileGrid::kSide>;

void MarkTrapArea(const Columns& columns, int x, int y, int width, int height) {
    const int lastX = std::min(x + width, static_cast<int>(TileMap::TileMapSizeX));
    const int lastY = std::min(y + height, static_cast<int>(TileMap::TileMapSizeY));
    if (lastX < x || lastY < y) {
        return;
    }
    for (int k = x; k <= lastX; ++k) {
        TileInfo* column = columns[k];
        for (int l = y; l <= lastY; ++l) {
            column[l].TerrainChange = true;
        }
    }
    for (int a = std::max(x - 1, 0); a <= std::min(lastX + 1, 62); ++a) {
        TileInfo* column = columns[a];
        for (int b = std::max(y - 1, 0); b <= std::min(lastY + 1, 62); ++b) {
            column[b].TerrainChange = true;
            column[b].Render = true;
        }
    }
}

// What a walk from each record meets, for MarkChains. A walk follows `next` links and ends at 0, at an index
// outside the list, or where it comes back to a record it already passed, so what it meets depends only on
// where it starts: worked out once per record here (a path of new records, then back along it; a loop's
// records all meet the whole loop), a tile's chain is one lookup instead of a walk.
// Kept between reads: every level read marks its chains, and the arrays are only sized anew.
struct ChainFacts {
    std::vector<uint8_t> door;  // the walk meets a door
    std::vector<uint8_t> trap;  // the walk meets a terrain trap
    std::vector<int> lift;      // the first lift, oscillator or pit the walk meets; 0 for none
    std::vector<int> loopAt;    // the record the walk comes back to; 0 when it ends
    std::vector<uint8_t> state; // 0 not reached, 1 on the current path, 2 known
    std::vector<int> position;
    std::vector<int> path;

    void Work(const ObjectLoaderInfo* records, const int* types, int size) {
        const auto n = static_cast<size_t>(size);
        door.assign(n, 0);
        trap.assign(n, 0);
        lift.assign(n, 0);
        loopAt.assign(n, 0);
        state.assign(n, 0);
        position.assign(n, 0);
        path.clear();
        const auto nextOf = [records, size](int i) {
            const int n = records[i].next;
            return n > 0 && n < size ? n : 0;
        };
        const auto isLift = [records, types](int i) {
            const int t = types[i];
            return (t == ObjectInteraction::A_DO_TRAP && records[i].quality == 3) ||
                   t == ObjectInteraction::AN_OSCILLATOR || t == ObjectInteraction::A_PIT_TRAP;
        };
        for (int r = 1; r < size; ++r) {
            if (state[r] != 0) {
                continue;
            }
            int i = r;
            for (; i != 0 && state[i] == 0; i = nextOf(i)) {
                state[i] = 1;
                position[i] = static_cast<int>(path.size());
                path.push_back(i);
            }
            int tail = static_cast<int>(path.size());
            if (i != 0 && state[i] == 1) {
                // A loop: from i to the end of the path.
                const int first = position[i];
                const int length = tail - first;
                bool loopDoor = false, loopTrap = false;
                for (int k = first; k < tail; ++k) {
                    loopDoor = loopDoor || IsDoorType(types[path[k]]);
                    loopTrap = loopTrap || types[path[k]] == ObjectInteraction::A_CHANGE_TERRAIN_TRAP;
                }
                // Around the loop twice backwards: the nearest lift at or after each record.
                int nearest = 0;
                for (int k = 2 * length - 1; k >= 0; --k) {
                    const int n = path[first + k % length];
                    if (isLift(n)) {
                        nearest = n;
                    }
                    if (k < length) {
                        lift[n] = nearest;
                    }
                }
                for (int k = first; k < tail; ++k) {
                    const int n = path[k];
                    door[n] = loopDoor;
                    trap[n] = loopTrap;
                    loopAt[n] = n;
                    state[n] = 2;
                }
                tail = first;
            }
            for (int k = tail - 1; k >= 0; --k) {
                const int n = path[k];
                const int after = nextOf(n);
                door[n] = IsDoorType(types[n]) || (after != 0 && door[after]);
                trap[n] = types[n] == ObjectInteraction::A_CHANGE_TERRAIN_TRAP || (after != 0 && trap[after]);
                lift[n] = isLift(n) ? n : after != 0 ? lift[after] : 0;
                loopAt[n] = after != 0 ? loopAt[after] : 0;
                state[n] = 2;
            }
            path.clear();
        }
    }
};

} // namespace

// The chain marks of every tile, all that `marks` asks for. The result is that of one pass per mark in the
// order of the bits, each walking every tile's chain (x outer, y inner), with a record's tile written by each
// pass that writes it: the last tile whose chain meets it (object tiles), then the last whose first lift it is,
// then the last whose chain meets it as a terrain trap. Only the object-tile mark reports loops: a damaged list
// can send thousands of tiles into one loop, so each record a chain returns to is named once, the first few of
// them, and the rest are counted.
void MarkChains(TileMap::TileGrid& grid, std::vector<ObjectLoaderInfo>& objList, unsigned marks) {
    constexpr int kSide = TileMap::TileGrid::kSide;
    constexpr int kTiles = TileMap::TileGrid::kCount;
    const bool placeAll = (marks & kMarkObjectTiles) != 0;
    const bool doors = (marks & kMarkDoors) != 0;
    const bool lifts = (marks & kMarkElevators) != 0;
    const bool traps = (marks & kMarkTerrainChanges) != 0;
    const int size = static_cast<int>(objList.size());
    ObjectLoaderInfo* records = objList.data();
    const Columns columns = grid.Columns();
    const auto place = [](ObjectLoaderInfo& rec, int tile) {
        rec.ObjectTileX = static_cast<int16_t>(tile / kSide);
        rec.ObjectTileY = static_cast<int16_t>(tile % kSide);
    };

    // Kept between reads, as the chain facts are.
    thread_local struct {
        ChainFacts facts;
        std::vector<int> types;
        std::vector<uint8_t> seen;
        std::vector<uint16_t> lastWalk;
        std::vector<int> starts;
    } scratch;
    const auto count = objList.size();
    scratch.types.resize(count);
    int* types = scratch.types.data();
    const ItemTypes typeOf;
    for (int i = 0; i < size; ++i) {
        types[i] = typeOf(records[i].item_id);
    }
    ChainFacts& facts = scratch.facts;
    facts.Work(records, types, size);
    // Each tile's first object, read once for both passes below.
    std::vector<int>& starts = scratch.starts;
    starts.resize(kTiles);
    for (int x = 0; x < kSide; ++x) {
        const TileInfo* column = columns[x];
        for (int y = 0; y < kSide; ++y) {
            starts[x * kSide + y] = column[y].indexObjectList;
        }
    }
    std::vector<uint8_t>& seen = scratch.seen; // placed records, then the records loops return to, once named

    if (placeAll) {
        // The last tile whose chain meets a record is the first from the end. A record placed already has every
        // record after it placed too, so each walk stops at the first.
        seen.assign(count, 0);
        std::vector<uint8_t>& placed = seen;
        for (int t = kTiles - 1; t >= 0; --t) {
            for (int i = starts[t]; i > 0 && i < size && placed[i] == 0; i = records[i].next) {
                placed[i] = 1;
                place(records[i], t);
            }
        }
    }
    std::vector<uint16_t>& lastWalk = scratch.lastWalk; // trap walks are numbered from 1, one per tile
    lastWalk.assign(traps ? count : 0, 0);
    uint16_t walk = 0;
    constexpr int kNamedLoops = 8;
    int loops = 0;
    if (placeAll) {
        seen.assign(count, 0);
    }
    for (int t = 0; t < kTiles; ++t) {
        const int start = starts[t];
        if (start <= 0 || start >= size) {
            continue;
        }
        TileInfo& tile = columns[t / kSide][t % kSide];
        if (const int loop = facts.loopAt[start]; placeAll && loop != 0 && seen[loop] == 0) {
            seen[loop] = 1;
            if (loops++ < kNamedLoops) {
                engine::LogErrorf("Object chain from record {} returns to record {}: the chain ends there", start,
                                  loop);
            }
        }
        if (doors && facts.door[start]) {
            tile.isDoor = true;
        }
        if (lifts && facts.lift[start] != 0) {
            tile.TerrainChange = true;
            place(records[facts.lift[start]], t);
        }
        if (traps && facts.trap[start]) {
            ++walk;
            for (int i = start; i > 0 && i < size && lastWalk[i] != walk; i = records[i].next) {
                lastWalk[i] = walk;
                if (types[i] == ObjectInteraction::A_CHANGE_TERRAIN_TRAP) {
                    tile.TerrainChange = true;
                    MarkTrapArea(columns, t / kSide, t % kSide, records[i].xpos, records[i].ypos);
                    place(records[i], t);
                }
            }
        }
    }
    if (loops > kNamedLoops) {
        engine::LogErrorf("Object chains return to {} more records: each chain ends there", loops - kNamedLoops);
    }
}

} // namespace Hollowmark
