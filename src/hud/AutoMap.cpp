#include "hud/AutoMap.h"

#include "core/DataLoader.h"
#include "core/Words.h"
#include "world/GameWorldController.h"
#include "world/TileInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

namespace Hollowmark {

std::array<int64_t, 9> AutoMap::AutomapNoteAddresses{};

namespace {

const bool registered = engine::Statics::Register([] { AutoMap::AutomapNoteAddresses = {}; });

// GK1 directory entries of the visited maps (blocks 27 to 35) and notes (blocks 36 to 44).
constexpr int64_t kGK1VisitedEntry = 2 + 4 * 27;
constexpr int64_t kGK1NotesEntry = 2 + 4 * 36;
// GK2 directory entries of the visited maps (blocks 160 to 239) and notes (blocks 240 to 319).
constexpr int64_t kGK2VisitedEntry = 6 + 4 * 160;
constexpr int64_t kGK2NotesEntry = 6 + 4 * 240;
constexpr int kGK2NotesBlock = 240;
// How much of a compressed notes block is unpacked first: four notes.
constexpr int64_t kNotesUnpackedFirst = 4 * AutoMap::NOTE_RECORD_SIZE;

int64_t Size(std::span<const uint8_t> data) {
    return static_cast<int64_t>(data.size());
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An unseen map, as a grid and as a visited block: most levels' automaps are, and comparing them whole with one
// call costs far less than visiting their 4096 tiles.
using Grid = decltype(AutoMap::Tiles);
const Grid& UnseenGrid() {
    static const Grid grid{};
    return grid;
}
const std::array<uint8_t, AutoMap::VISITED_BLOCK_SIZE>& UnseenBlock() {
    static const std::array<uint8_t, AutoMap::VISITED_BLOCK_SIZE> block{};
    return block;
}

// The block is y major, the grid x major, and a column's tiles (x, y) and (x, y + 1) lie side by side: both are
// moved a word at a time, eight block bytes and two tiles, so that a map costs a quarter of the loads and stores.
using Tile = AutoMap::AutoMapTile;
static_assert(std::is_standard_layout_v<Tile> && std::is_trivially_copyable_v<Tile> && sizeof(Tile) == 4 &&
              offsetof(Tile, DisplayType) == 0 && offsetof(Tile, tileType) == 2);

// A tile as its 32 bits: the display type in the low half, the tile type in the high half.
uint64_t TileOf(unsigned value) {
    return (value >> 4) | (static_cast<uint64_t>(value & 0xF) << 16);
}

// Four bits each: the editor's ridge types (16, 17) would otherwise spill into the display type.
uint64_t ByteOf(uint64_t tile) {
    return ((tile & 0xF) << 4) | ((tile >> 16) & 0xF);
}

} // namespace

void AutoMap::InitAutoMapDemo() {
    MapNotes.clear();
    thisLevelNo = 0;
}

// The grid is cleared only where no visited map is read: ProcessAutomap sets every tile.
void AutoMap::InitAutoMapGK1(int LevelNo, std::span<const uint8_t> lev_ark) {
    MapNotes.clear();
    thisLevelNo = LevelNo;
    bool fresh = true;
    for (int i = 0; i < 9; ++i) {
        AutomapNoteAddresses[i] = getValAtAddress(lev_ark, kGK1NotesEntry + 4 * i, 32);
        fresh = fresh && AutomapNoteAddresses[i] == 0;
    }
    if (LevelNo < 0 || LevelNo > 8) {
        Tiles = {};
        engine::LogErrorf("AutoMap.InitAutoMapGK1 : level {} has no automap in a GK1 archive", LevelNo);
        return;
    }
    const int64_t visited = getValAtAddress(lev_ark, kGK1VisitedEntry + 4 * LevelNo, 32);
    const int64_t notes = AutomapNoteAddresses[LevelNo];
    const int64_t notesEnd = getNextAutomapBlock(LevelNo, lev_ark);
    if (fresh) {
        MapNotes.emplace_back(0, 0, std::to_string(LevelNo));
    }
    if (visited != 0) {
        ProcessAutomap(lev_ark, visited);
    } else {
        Tiles = {};
    }
    if (notes != 0) {
        ProcessAutoMapNotes(*this, lev_ark, notes, notesEnd);
    }
}

void AutoMap::InitAutoMapGK2(int LevelNo, std::span<const uint8_t> lev_ark) {
    MapNotes.clear();
    thisLevelNo = LevelNo;
    if (LevelNo < 0 || LevelNo > 79) {
        Tiles = {};
        engine::LogErrorf("AutoMap.InitAutoMapGK2 : level {} has no automap in a GK2 archive", LevelNo);
        return;
    }
    const int64_t count = getValAtAddress(lev_ark, 0, 32);
    const int64_t visited = getValAtAddress(lev_ark, kGK2VisitedEntry + 4 * LevelNo, 32);
    if (visited != 0) {
        const int64_t flag = getValAtAddress(lev_ark, kGK2VisitedEntry + 4 * count + 4 * LevelNo, 32);
        if ((flag & DataLoader::GK2_ISCOMPRESS) != 0) {
            // Only the first 4096 bytes it unpacks to are the map: it is unpacked no further, and no more of the
            // stream than 4096 literals (a flag byte per eight) is read for them, so that a damaged size claim
            // cannot make the unpacked block as large as the whole image could expand to.
            constexpr int64_t kMostStream = 4 + VISITED_BLOCK_SIZE + VISITED_BLOCK_SIZE / 8 + 1;
            const auto streamEnd = std::clamp<int64_t>(visited + kMostStream, 0, Size(lev_ark));
            int64_t datalen = 0;
            std::array<uint8_t, VISITED_BLOCK_SIZE + DataLoader::kUnpackStepRoom> unpacked;
            DataLoader::unpackGK2(lev_ark.first(static_cast<size_t>(streamEnd)), visited, datalen, VISITED_BLOCK_SIZE,
                                  unpacked);
            ProcessAutomap(unpacked, 0);
        } else {
            ProcessAutomap(lev_ark, visited);
        }
    } else {
        Tiles = {};
    }
    if (getValAtAddress(lev_ark, kGK2NotesEntry + 4 * LevelNo, 32) != 0) {
        ReadNotesGK2(lev_ark, kGK2NotesBlock + LevelNo);
    }
}

// The notes end at the first record that is not a note, nearly always among the first few. A compressed block,
// which a damaged size can make unpack to many times the image, is unpacked four notes deep first, then eight times
// deeper each pass while its notes run on, and whole only when they run on past every part: its notes cost what
// they hold, not what the block claims. A part that ends its notes gives the notes of the whole block, whose first
// bytes it holds.
void AutoMap::ReadNotesGK2(std::span<const uint8_t> lev_ark, int blockNo) {
    DataLoader::GKBlock block;
    std::span<const uint8_t> bytes;
    if (!DataLoader::LoadGKBlockBytes(lev_ark, blockNo, 0, block, bytes, kNotesUnpackedFirst) || bytes.empty()) {
        return;
    }
    if ((block.CompressionFlag & DataLoader::GK2_ISCOMPRESS) == 0) {
        ProcessAutoMapNotes(*this, bytes, 0, Size(bytes));
        return;
    }
    bool cut = block.DataLen >= kNotesUnpackedFirst;
    if (ProcessAutoMapNotes(*this, bytes, 0, cut ? block.DataLen : Size(bytes))) {
        return;
    }
    const DataLoader::GK2Stream stream(lev_ark, block.Address);
    int64_t most = cut ? 8 * kNotesUnpackedFirst : DataLoader::kWholeBlock;
    while (true) {
        const bool whole = stream.Whole(most);
        int64_t datalen = 0;
        const std::vector<uint8_t> data = stream.Unpack(datalen, whole ? DataLoader::kWholeBlock : most);
        cut = !whole && datalen >= most;
        MapNotes.clear();
        if (ProcessAutoMapNotes(*this, data, 0, cut ? datalen : Size(data)) || whole) {
            return;
        }
        most = cut ? 8 * most : DataLoader::kWholeBlock;
    }
}

void AutoMap::ProcessAutomap(std::span<const uint8_t> lev_ark, int64_t automapAddress) {
    if (automapAddress < 0 || automapAddress > Size(lev_ark) - VISITED_BLOCK_SIZE) {
        engine::LogErrorf("AutoMap.ProcessAutomap : level {} : visited map at {} runs past the archive "
                          "({} bytes); the missing tiles read as unseen",
                          thisLevelNo, engine::Hex(automapAddress), lev_ark.size());
    }
    if (automapAddress >= Size(lev_ark) || automapAddress <= -VISITED_BLOCK_SIZE) {
        Tiles = {}; // every byte outside: all unseen
        return;
    }
    // A block partly outside is read from a copy of the bytes inside.
    std::array<uint8_t, VISITED_BLOCK_SIZE> partial;
    const uint8_t* block = lev_ark.data() + std::max<int64_t>(automapAddress, 0);
    if (automapAddress < 0 || automapAddress > Size(lev_ark) - VISITED_BLOCK_SIZE) {
        partial.fill(0);
        const int64_t from = std::max<int64_t>(automapAddress, 0);
        const int64_t to = std::min(automapAddress + VISITED_BLOCK_SIZE, Size(lev_ark));
        std::copy(lev_ark.begin() + from, lev_ark.begin() + to, partial.begin() + (from - automapAddress));
        block = partial.data();
    }
    if (std::memcmp(block, UnseenBlock().data(), VISITED_BLOCK_SIZE) == 0) {
        Tiles = {};
        return;
    }
    for (int y = 0; y < 64; y += 2) {
        for (int x0 = 0; x0 < 64; x0 += 8) {
            const uint64_t upper = Load64(block + 64 * y + x0);
            const uint64_t lower = Load64(block + 64 * (y + 1) + x0);
            for (int j = 0; j < 8; ++j) {
                const uint64_t pair = TileOf(static_cast<unsigned>(upper >> (8 * j)) & 0xFF) |
                                      (TileOf(static_cast<unsigned>(lower >> (8 * j)) & 0xFF) << 32);
                std::memcpy(static_cast<void*>(&Tiles[static_cast<size_t>(x0 + j)][static_cast<size_t>(y)]), &pair,
                            sizeof pair);
            }
        }
    }
}

void AutoMap::ProcessAutoMapNotes(int LevelNo, std::span<const uint8_t> lev_ark, int64_t automapNotesAddress,
                                  int64_t AUTOMAP_EOF_ADDRESS) {
    AutoMap* target = nullptr;
    if (GameWorldController* world = GameWorldController::instance;
        world && LevelNo >= 0 && LevelNo < static_cast<int>(world->AutoMaps.size())) {
        target = world->AutoMaps[LevelNo].get();
    }
    if (!target) {
        engine::LogErrorf("AutoMap.ProcessAutoMapNotes : level {} has no automap to take its notes", LevelNo);
        return;
    }
    ProcessAutoMapNotes(*target, lev_ark, automapNotesAddress, AUTOMAP_EOF_ADDRESS);
}

bool AutoMap::ProcessAutoMapNotes(AutoMap& target, std::span<const uint8_t> lev_ark, int64_t automapNotesAddress,
                                  int64_t AUTOMAP_EOF_ADDRESS) {
    const int64_t end = std::min(AUTOMAP_EOF_ADDRESS, Size(lev_ark));
    for (int64_t record = std::max<int64_t>(automapNotesAddress, 0); record + NOTE_RECORD_SIZE <= end;
         record += NOTE_RECORD_SIZE) {
        const auto posX = static_cast<int>(getValAtAddress(lev_ark, record + 50, 16));
        const auto posY = static_cast<int>(getValAtAddress(lev_ark, record + 52, 16));
        std::string text;
        for (int i = 0; i < NOTE_TEXT_SIZE && lev_ark[record + i] != 0; ++i) {
            text.push_back(static_cast<char>(lev_ark[record + i]));
        }
        if (posX > NOTE_MAX_X || posY > NOTE_MAX_Y || text.empty()) {
            return true;
        }
        target.MapNotes.emplace_back(posX, posY, std::move(text));
    }
    return false;
}

int64_t AutoMap::getNextAutomapBlock(int thisLevelNo, std::span<const uint8_t> lev_ark) {
    const int64_t lastByte = Size(lev_ark) - 1;
    const int64_t own = getValAtAddress(lev_ark, kGK1NotesEntry + 4 * thisLevelNo, 32);
    int64_t next = -1;
    for (int i = 0; i < 9; ++i) {
        const int64_t offset = getValAtAddress(lev_ark, kGK1NotesEntry + 4 * i, 32);
        if (offset > own && offset < lastByte && (next < 0 || offset < next)) {
            next = offset;
        }
    }
    // The last notes block runs to the end of the file: one past the last byte, so its final note is read too.
    return next < 0 ? Size(lev_ark) : next;
}

namespace {
bool OnMap(int x, int y) {
    return x >= 0 && x <= 63 && y >= 0 && y <= 63;
}
bool GK2() {
    return GKClass::_RES == GKClass::GAME_GK2;
}
} // namespace

void AutoMap::MarkTile(int tileX, int tileY, int Mark, int DisplayType) {
    if (!OnMap(tileX, tileY)) {
        return;
    }
    AutoMapTile& t = Tiles[tileX][tileY];
    t.tileType = static_cast<int16_t>(Mark);
    if (t.DisplayType != (GK2() ? DisplayTypeStairGK2 : DisplayTypeStairGK1)) {
        t.DisplayType = static_cast<int16_t>(DisplayType);
    }
}

void AutoMap::MarkTileDisplayType(int tileX, int tileY, int DisplayType) {
    if (OnMap(tileX, tileY)) {
        Tiles[tileX][tileY].DisplayType = static_cast<int16_t>(DisplayType);
    }
}

int16_t AutoMap::GetDisplayType(const TileInfo& t) {
    const bool gk2 = GK2();
    if (t.hasBridge) {
        return gk2 ? DisplayTypeBridgeGK2 : DisplayTypeBridge1GK1;
    }
    if (t.isWater()) {
        return gk2 ? DisplayTypeWaterGK2 : DisplayTypeWaterGK1;
    }
    if (t.isLava()) {
        return DisplayTypeLava;
    }
    if (t.isIce()) {
        return DisplayTypeIce;
    }
    if (t.isDoor) {
        return gk2 ? DisplayTypeDoorGK2 : DisplayTypeDoorGK1;
    }
    return DisplayTypeClear;
}

bool AutoMap::GetTileVisited(int tileX, int tileY) const {
    if (GKEBase::EditorMode) {
        return true;
    }
    return OnMap(tileX, tileY) && Tiles[tileX][tileY].tileType != 0;
}

int AutoMap::GetTileType(int tileX, int tileY) const {
    if (!OnMap(tileX, tileY)) {
        return 0;
    }
    const int type = Tiles[tileX][tileY].tileType;
    return type == TILE_VALLEY_NW && !GKEBase::EditorMode ? 0 : type;
}

namespace {
int Display(const AutoMap& map, int x, int y) {
    return OnMap(x, y) ? map.Tiles[x][y].DisplayType : -1;
}
} // namespace

bool AutoMap::GetIsDoor(int tileX, int tileY) const {
    return Display(*this, tileX, tileY) == (GK2() ? DisplayTypeDoorGK2 : DisplayTypeDoorGK1);
}
bool AutoMap::GetIsBridge(int tileX, int tileY) const {
    const int d = Display(*this, tileX, tileY);
    return GK2() ? d == DisplayTypeBridgeGK2 : d == DisplayTypeBridge1GK1 || d == DisplayTypeBridge2GK1;
}
bool AutoMap::GetIsWater(int tileX, int tileY) const {
    return Display(*this, tileX, tileY) == (GK2() ? DisplayTypeWaterGK2 : DisplayTypeWaterGK1);
}
bool AutoMap::GetIsLava(int tileX, int tileY) const {
    return Display(*this, tileX, tileY) == DisplayTypeLava;
}
bool AutoMap::GetIsStair(int tileX, int tileY) const {
    return Display(*this, tileX, tileY) == (GK2() ? DisplayTypeStairGK2 : DisplayTypeStairGK1);
}
bool AutoMap::GetIsIce(int tileX, int tileY) const {
    return Display(*this, tileX, tileY) == DisplayTypeIce;
}

std::vector<uint8_t> AutoMap::AutoMapVisitedToBytes() const {
    std::vector<uint8_t> out(VISITED_BLOCK_SIZE);
    AutoMapVisitedToBytes(std::span<uint8_t, VISITED_BLOCK_SIZE>(out));
    return out;
}

void AutoMap::AutoMapVisitedToBytes(std::span<uint8_t, VISITED_BLOCK_SIZE> out) const {
    if (std::memcmp(Tiles.data(), UnseenGrid().data(), sizeof Tiles) == 0) {
        std::memset(out.data(), 0, out.size());
        return;
    }
    for (int y = 0; y < 64; y += 2) {
        for (int x0 = 0; x0 < 64; x0 += 8) {
            uint64_t upper = 0, lower = 0;
            for (int j = 0; j < 8; ++j) {
                uint64_t pair = 0;
                std::memcpy(&pair, &Tiles[static_cast<size_t>(x0 + j)][static_cast<size_t>(y)], sizeof pair);
                upper |= ByteOf(pair) << (8 * j);
                lower |= ByteOf(pair >> 32) << (8 * j);
            }
            Store64(out.data() + 64 * y + x0, upper);
            Store64(out.data() + 64 * (y + 1) + x0, lower);
        }
    }
}

std::vector<uint8_t> AutoMap::AutoMapNotesToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(MapNotes.size() * NOTE_RECORD_SIZE);
    for (const MapNote& note : MapNotes) {
        // The reader stops a block at the first empty note or one off the map screen, which would lose every
        // later note of the level: such notes are kept inside the screen, empty ones are not stored.
        if (note.NoteText.empty()) {
            continue;
        }
        const size_t length = std::min<size_t>(note.NoteText.size(), NOTE_TEXT_SIZE);
        for (size_t i = 0; i < NOTE_TEXT_SIZE; ++i) {
            if (i < length) {
                out.push_back(static_cast<uint8_t>(Upper(note.NoteText[i])));
            } else {
                out.push_back(i == length ? 0 : 0x6F);
            }
        }
        DataLoader::WriteInt16(out, std::clamp(note.PosX, 0, NOTE_MAX_X));
        DataLoader::WriteInt16(out, std::clamp(note.PosY, 0, NOTE_MAX_Y));
    }
    return out;
}

} // namespace Hollowmark
