#include "world/ObjectChains.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

namespace Hollowmark {

namespace {

constexpr int kSide = TileMap::TileGrid::kSide;
constexpr int kTiles = TileMap::TileGrid::kCount;

// A terrain trap at tile (x, y) changes the area its fine position gives, which stops at the map's edge, and the
// tiles around that area inside the border are drawn again.
using Columns = std::array<TileInfo*, kSide>;

void MarkTrapArea(const Columns& columns, int x, int y, int width, int height) {
    const int lastX = std::min(x + width, static_cast<int>(TileMap::TileMapSizeX));
    const int lastY = std::min(y + height, static_cast<int>(TileMap::TileMapSizeY));
    if (lastX < x || lastY < y) {
        return;
    }
    for (int a = std::max(x - 1, 0); a <= std::min(lastX + 1, 62); ++a) {
        TileInfo* column = columns[a];
        for (int b = std::max(y - 1, 0); b <= std::min(lastY + 1, 62); ++b) {
            column[b].TerrainChange = true;
            column[b].Render = true;
        }
    }
    // The border tiles of the area; the rest of it was among those drawn again.
    constexpr int kBorder = TileMap::TileMapSizeX;
    if (lastX == kBorder) {
        TileInfo* column = columns[kBorder];
        for (int l = y; l <= lastY; ++l) {
            column[l].TerrainChange = true;
        }
    }
    if (lastY == kBorder) {
        for (int k = x; k <= lastX; ++k) {
            columns[k][kBorder].TerrainChange = true;
        }
    }
}

// What a record is to a chain, by item type: one table load instead of a comparison per type.
constexpr unsigned kDoor = 1, kTrap = 2, kLift = 4, kLiftAtQuality3 = 8;
constexpr int kKindTypes = 128;
constexpr std::array<uint8_t, kKindTypes> kKinds = [] {
    std::array<uint8_t, kKindTypes> kinds{};
    kinds[ObjectInteraction::DOOR] = kDoor;
    kinds[ObjectInteraction::HIDDENDOOR] = kDoor;
    kinds[ObjectInteraction::PORTCULLIS] = kDoor;
    kinds[ObjectInteraction::A_CHANGE_TERRAIN_TRAP] = kTrap;
    kinds[ObjectInteraction::A_DO_TRAP] = kLiftAtQuality3;
    kinds[ObjectInteraction::AN_OSCILLATOR] = kLift;
    kinds[ObjectInteraction::A_PIT_TRAP] = kLift;
    return kinds;
}();

// What a walk from a record meets, the low half of a record's word. A walk follows `next` links and ends at 0, at
// an index outside the list, or where it comes back to a record it already passed.
constexpr uint64_t kLiftMask = 0x7FFFFFFF; // the first lift, oscillator or pit; 0 for none
constexpr uint64_t kMeetsDoor = 1ull << 31;
constexpr int kLoopShift = 32;              // the record the walk comes back to; 0 when it ends
constexpr uint64_t kMeetsTrap = 1ull << 63; // a terrain trap
constexpr uint64_t kUnknown = ~0ull;        // no valid fact has every lift bit set
constexpr uint64_t kOnPath = kLiftMask;

// The high half: a record's link, the trap flag, the first terrain trap after it (so that a trap walk steps over
// the rest) and whether a chain placed it. Before the walk reaches a record it holds the link and the kind.
constexpr uint64_t kIndexMask = 0x7FFFFFFF;
constexpr uint64_t kIsTrap = 1ull << 31;
constexpr int kTrapAfterShift = 32;
constexpr uint64_t kChainPlaced = 1ull << 63;

// A record's word: both halves in one load, since the sanitizers check each load.
using Word = unsigned __int128;
constexpr int kHigh = 64;
constexpr Word kHighHalf = static_cast<Word>(~0ull) << kHigh;

[[gnu::always_inline]] inline Word MakeWord(uint64_t facts, uint64_t links) {
    return static_cast<Word>(links) << kHigh | facts;
}
[[gnu::always_inline]] inline uint64_t Facts(Word word) {
    return static_cast<uint64_t>(word);
}
[[gnu::always_inline]] inline uint64_t Links(Word word) {
    return static_cast<uint64_t>(word >> kHigh);
}
[[gnu::always_inline]] inline int TrapAfter(uint64_t links) {
    return static_cast<int>(links >> kTrapAfterShift & kIndexMask);
}

// Per record, while the tiles are passed: placed by a trap walk, placed as a lift, named as a loop (with the
// first tile that returns to it) and the last tile whose trap walk passed it.
constexpr uint32_t kTrapPlaced = 1, kLiftPlaced = 2, kLoopSeen = 4;
constexpr int kFirstTileShift = 3;
constexpr uint32_t kFirstTileMask = 0x1FFFu << kFirstTileShift;
constexpr int kWalkShift = 16;
constexpr uint32_t kWalkMask = 0x1FFFu << kWalkShift;
static_assert(kTiles < 0x1FFF);

struct Scratch {
    std::vector<Word> words;
    std::vector<uint64_t> path; // index, and kind above it
    std::vector<uint32_t> state;
    std::vector<std::pair<int, int>> loops;
    std::vector<std::pair<int, int>> lifts;
};

[[gnu::always_inline]] inline unsigned KindOf(const ObjectLoaderInfo& rec, const ItemTypes& typeOf) {
    const int type = typeOf(rec.item_id);
    if (static_cast<unsigned>(type) >= kKindTypes) {
        return 0;
    }
    const unsigned kind = kKinds[static_cast<size_t>(type)];
    return kind == kLiftAtQuality3 ? (rec.quality == 3 ? kLift : 0) : kind;
}

// Works out every record's word: a path of new records, then back along it; a loop's records all meet the whole
// loop. So each record is read once, however many chains run into it.
void WorkWords(Scratch& s, const ObjectLoaderInfo* records, int size) {
    const auto n = static_cast<size_t>(size);
    s.words.resize(n);
    s.path.resize(n);
    Word* words = s.words.data();
    uint64_t* path = s.path.data();
    // Each record's link and kind, read in memory order.
    const ItemTypes typeOf;
    for (int r = 1; r < size; ++r) {
        const ObjectLoaderInfo& rec = records[r];
        const int next = rec.next;
        const uint64_t link = static_cast<uint64_t>(next > 0 && next < size ? next : 0) |
                              static_cast<uint64_t>(KindOf(rec, typeOf)) << 32;
        words[r] = MakeWord(kUnknown, link);
    }
    for (int r = 1; r < size; ++r) {
        Word word = words[r];
        if (Facts(word) != kUnknown) {
            continue;
        }
        int length = 0;
        int i = r;
        for (;;) {
            words[i] = (word & kHighHalf) | kOnPath;
            const uint64_t link = Links(word);
            path[length++] = static_cast<uint64_t>(i) | (link & ~kIndexMask);
            i = static_cast<int>(link & kIndexMask);
            if (i == 0) {
                break;
            }
            word = words[i];
            if (Facts(word) != kUnknown) {
                break;
            }
        }

        uint64_t after = 0;  // the facts of the record the path runs into
        uint64_t trapAt = 0; // the first terrain trap at or after it
        int tail = length;
        if (i != 0 && Facts(word) == kOnPath) {
            int first = length - 1;
            while (static_cast<int>(static_cast<uint32_t>(path[first])) != i) {
                --first;
            }
            const int loop = length - first;
            uint64_t meets = 0;
            for (int k = first; k < length; ++k) {
                const auto kind = static_cast<unsigned>(path[k] >> 32);
                meets |= (kind & kDoor) != 0 ? kMeetsDoor : 0;
                meets |= (kind & kTrap) != 0 ? kMeetsTrap : 0;
            }
            // Around the loop twice backwards: the nearest lift and trap at or after each record.
            uint64_t lift = 0;
            uint64_t trap = 0;
            uint64_t following = static_cast<uint64_t>(i);
            for (int k = 2 * loop - 1; k >= 0; --k) {
                const uint64_t entry = path[first + k % loop];
                const auto m = static_cast<uint32_t>(entry);
                const auto kind = static_cast<unsigned>(entry >> 32);
                const uint64_t links = following | ((kind & kTrap) != 0 ? kIsTrap : 0) | trap << kTrapAfterShift;
                lift = (kind & kLift) != 0 ? m : lift;
                trap = (kind & kTrap) != 0 ? m : trap;
                if (k < loop) {
                    after = meets | lift | static_cast<uint64_t>(m) << kLoopShift;
                    words[m] = MakeWord(after, links);
                }
                following = m;
            }
            trapAt = trap;
            tail = first;
        } else if (i != 0) {
            after = Facts(word);
            const uint64_t links = Links(word);
            trapAt = (links & kIsTrap) != 0 ? static_cast<uint64_t>(i) : static_cast<uint64_t>(TrapAfter(links));
        }
        for (int k = tail - 1; k >= 0; --k) {
            const uint64_t entry = path[k];
            const auto m = static_cast<uint32_t>(entry);
            const auto kind = static_cast<unsigned>(entry >> 32);
            const uint64_t links =
                static_cast<uint64_t>(i) | ((kind & kTrap) != 0 ? kIsTrap : 0) | trapAt << kTrapAfterShift;
            after = ((kind & kLift) != 0 ? (after & ~kLiftMask) | m : after) | ((kind & kDoor) != 0 ? kMeetsDoor : 0) |
                    ((kind & kTrap) != 0 ? kMeetsTrap : 0);
            words[m] = MakeWord(after, links);
            trapAt = (kind & kTrap) != 0 ? m : trapAt;
            i = static_cast<int>(m);
        }
    }
}

[[gnu::always_inline]] inline void Place(ObjectLoaderInfo& rec, int tile) {
    // Both halves in one store: the sanitizers check each store.
    const std::array<int16_t, 2> xy{static_cast<int16_t>(tile / kSide), static_cast<int16_t>(tile % kSide)};
    std::memcpy(&rec.ObjectTileX, xy.data(), sizeof(xy));
}
static_assert(offsetof(ObjectLoaderInfo, ObjectTileY) == offsetof(ObjectLoaderInfo, ObjectTileX) + sizeof(int16_t));

struct Found {
    int loops = 0; // the records that chains return to, with the first tile that does
    int lifts = 0; // the lifts placed, with their tiles, written last since they stand over the chains' tiles
};

// The tile pass for one set of marks, so that the marks not asked for cost nothing per tile.
template <unsigned Marks>
Found PassTiles(const Columns& columns, ObjectLoaderInfo* records, int size, Scratch& scratch) {
    constexpr bool placeAll = (Marks & kMarkObjectTiles) != 0;
    constexpr bool doors = (Marks & kMarkDoors) != 0;
    constexpr bool lifts = (Marks & kMarkElevators) != 0;
    constexpr bool traps = (Marks & kMarkTerrainChanges) != 0;
    Word* words = scratch.words.data();
    uint32_t* state = scratch.state.data();
    std::pair<int, int>* loops = scratch.loops.data();
    std::pair<int, int>* placedLifts = scratch.lifts.data();
    Found found;
    const auto last = static_cast<unsigned>(size - 1);
    for (int x = kSide - 1; x >= 0; --x) {
        TileInfo* column = columns[x];
        for (int y = kSide - 1; y >= 0; --y) {
            TileInfo& tile = column[y];
            const int start = tile.indexObjectList;
            if (static_cast<unsigned>(start) - 1u >= last) {
                continue;
            }
            const int t = x * kSide + y;
            const Word word = words[start];
            const uint64_t fact = Facts(word);
            if (doors && (fact & kMeetsDoor) != 0) {
                tile.isDoor = true;
            }
            if (const auto lift = static_cast<int>(fact & kLiftMask); lifts && lift != 0) {
                tile.TerrainChange = true;
                if (const uint32_t st = state[lift]; (st & kLiftPlaced) == 0) {
                    state[lift] = st | kLiftPlaced;
                    placedLifts[found.lifts++] = {lift, t};
                }
            }
            if (traps && (fact & kMeetsTrap) != 0) {
                tile.TerrainChange = true;
                const uint32_t walk = static_cast<uint32_t>(t + 1) << kWalkShift;
                const uint64_t link = Links(word);
                int i = (link & kIsTrap) != 0 ? start : TrapAfter(link);
                while (i != 0) {
                    const uint32_t st = state[i];
                    if ((st & kWalkMask) == walk) {
                        break;
                    }
                    const bool place = !placeAll && (st & kTrapPlaced) == 0;
                    state[i] = (st & ~kWalkMask) | walk | (place ? kTrapPlaced : 0);
                    const ObjectLoaderInfo& rec = records[i];
                    MarkTrapArea(columns, x, y, rec.xpos, rec.ypos);
                    if (place) {
                        Place(records[i], t);
                    }
                    i = TrapAfter(Links(words[i]));
                }
            }
            if constexpr (placeAll) {
                // A record placed already has every record after it placed too, so each walk stops at the first.
                Word step = word;
                for (int i = start;;) {
                    const uint64_t link = Links(step);
                    if ((link & kChainPlaced) != 0) {
                        break;
                    }
                    words[i] = step | static_cast<Word>(kChainPlaced) << kHigh;
                    Place(records[i], t);
                    i = static_cast<int>(link & kIndexMask);
                    if (i == 0) {
                        break;
                    }
                    step = words[i];
                }
                if (const auto loop = static_cast<int>(fact >> kLoopShift & kIndexMask); loop != 0) {
                    const uint32_t st = state[loop];
                    if ((st & kLoopSeen) == 0) {
                        loops[found.loops++].second = loop;
                    }
                    state[loop] = (st & ~kFirstTileMask) | kLoopSeen | static_cast<uint32_t>(t) << kFirstTileShift;
                }
            }
        }
    }
    return found;
}

template <size_t... Marks> constexpr auto TilePasses(std::index_sequence<Marks...>) {
    return std::array{&PassTiles<Marks>...};
}

} // namespace

// The chain marks of every tile, all that `marks` asks for. The result is that of one pass per mark in the
// order of the bits, each walking every tile's chain (x outer, y inner), with a record's tile written by each
// pass that writes it: the last tile whose chain meets it (object tiles), then the last whose first lift it is,
// then the last whose chain meets it as a terrain trap. Only the object-tile mark reports loops: a damaged list
// can send thousands of tiles into one loop, so each record a chain returns to is named once, the first few of
// them, and the rest are counted.
// One pass over the tiles from the last, so that the first write to a record is the one that stands.
void MarkChains(TileMap::TileGrid& grid, std::vector<ObjectLoaderInfo>& objList, unsigned marks) {
    const int size = static_cast<int>(objList.size());
    if (size <= 1) {
        return;
    }
    ObjectLoaderInfo* records = objList.data();
    const Columns columns = grid.Columns();

    // Kept between reads: every level read marks its chains, and the arrays are only sized anew.
    thread_local Scratch scratch;
    WorkWords(scratch, records, size);
    scratch.state.assign(static_cast<size_t>(size), 0);
    scratch.loops.resize(static_cast<size_t>(size));
    scratch.lifts.resize(static_cast<size_t>(size));
    static constexpr auto passes = TilePasses(std::make_index_sequence<kMarkAll + 1>());
    const Found found = passes[marks & kMarkAll](columns, records, size, scratch);
    for (const auto& [lift, tile] : std::span(scratch.lifts).first(static_cast<size_t>(found.lifts))) {
        Place(records[lift], tile);
    }
    if (found.loops == 0) {
        return;
    }
    const uint32_t* state = scratch.state.data();
    const auto loops = std::span(scratch.loops).first(static_cast<size_t>(found.loops)); // first tile, record
    for (auto& [first, loop] : loops) {
        first = static_cast<int>((state[loop] & kFirstTileMask) >> kFirstTileShift);
    }
    constexpr size_t kNamedLoops = 8;
    const size_t named = std::min(loops.size(), kNamedLoops);
    std::partial_sort(loops.begin(), loops.begin() + static_cast<long>(named), loops.end());
    for (size_t k = 0; k < named; ++k) {
        const auto [first, loop] = loops[k];
        engine::LogErrorf("Object chain from record {} returns to record {}: the chain ends there",
                          columns[first / kSide][first % kSide].indexObjectList, loop);
    }
    if (loops.size() > kNamedLoops) {
        engine::LogErrorf("Object chains return to {} more records: each chain ends there", loops.size() - kNamedLoops);
    }
}

} // namespace Hollowmark
