// Voltan levels: the object list from the master and cross-reference tables and the class tables of the level
// archive.

#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace Hollowmark {

namespace {

// Table numbers within a level: TileMap::VoltanChunk turns the level number and one of these, or a
// k from ClassTableOf, into the chunk to load.
constexpr int kMaster = 8, kXref = 9, kExtraValues = 43;

// Class -> (chunk k, record size) of the class tables; size 0: the class has no table.
struct ClassTable {
    int k;
    int size;
};
// Class 9, for example, gives table 19 with records of 30 bytes, while class 11 gives size 0 and
// no table is loaded for it. The highest class here is 14, which is why BuildObjectListVoltan
// keeps 15 table slots; a higher class would need larger arrays there.
ClassTable ClassTableOf(int objClass) {
    switch (objClass) {
    case 6:
        return {16, 9};
    case 7:
        return {17, 16};
    case 8:
        return {18, 16};
    case 9:
        return {19, 30};
    case 10:
        return {20, 14};
    case 12:
        return {22, 28};
    case 13:
        return {23, 21};
    case 14:
        return {24, 46};
    default:
        return {0, 0};
    }
}

// The fields of one class-table record; reads outside it give 0 (the record was checked to fit).
struct Record {
    std::span<const uint8_t> chunk;
    int64_t start;
    int B(int at) const { return Loader::ReadByte(chunk, start + at); }
    int W(int at) const { return Loader::ReadWord(chunk, start + at); }
    // Joins two words with the low one first: words 2 and 1 give 0x00010002, or 65538. The shift
    // is done unsigned so that an upper word with its top bit set does not overflow a signed int.
    int D(int at) const {
        return static_cast<int>(static_cast<uint32_t>(W(at)) | static_cast<uint32_t>(W(at + 2)) << 16);
    }
};

// Writes just the properties named in the list and leaves the others as they were, which is 0 for
// a fresh record. Each n must lie from 0 to 9, since the index is not checked.
void SetProps(ObjectLoaderInfo& obj, std::initializer_list<std::pair<int, int>> props) {
    for (const auto& [n, value] : props) {
        obj.voltanProperties[static_cast<size_t>(n)] = value;
    }
}

// Takes the surplus entries out of the tile chains: for each entry i of `surplus` in rising order, every link to i
// (an entry's next, a tile's first object) becomes entry i's next at that moment, as replaceLink and replaceMapLink
// one after the other would, but in one pass over a union of link values, so that a table of many thousand
// entries costs no more than reading it.
void TakeOutSurplus(std::vector<ObjectLoader::xrefTable>& xref, const std::vector<int>& surplus,
                    TileMap::TileGrid& tiles) {
    constexpr int kValues = 65536; // links are 16-bit
    // Every value starts alone and as its own key. The sets are kept between levels in that state: each read
    // notes what it changes and puts it back, so a level costs what its links do, not the 65536 values.
    struct Sets {
        // Each set holds link values that now mean the same thing. parent leads a value to its
        // set's root, key gives the link value a root stands for, and keyRoot goes back from such
        // a value to its root, or holds -1 once the value has been taken out.
        std::vector<int> parent, key, keyRoot, changed;
        Sets() : parent(kValues), key(kValues), keyRoot(kValues) {
            for (int v = 0; v < kValues; ++v) {
                parent[static_cast<size_t>(v)] = key[static_cast<size_t>(v)] = keyRoot[static_cast<size_t>(v)] = v;
            }
        }
    };
    // Shared by all calls, so two calls must not overlap, and every path out has to restore the
    // starting state.
    static Sets sets;
    int* parent = sets.parent.data();
    int* key = sets.key.data();
    int* keyRoot = sets.keyRoot.data();
    std::vector<int>& changed = sets.changed;
    // The first loop climbs to the root, the second points each value on the way straight at it so
    // that later lookups are short. These shortcuts also alter parent, so they are noted in
    // changed like the unions.
    const auto find = [&](int v) {
        int root = v;
        while (parent[root] != root) {
            root = parent[root];
        }
        while (parent[v] != root) {
            const int up = parent[v];
            parent[v] = root;
            changed.push_back(v);
            v = up;
        }
        return root;
    };
    // What a link means after the removals done so far; a value no removal has touched comes back
    // unchanged. The mask keeps the index inside the arrays.
    const auto current = [&](int v) { return key[find(v & 0xFFFF)]; };
    for (const int i : surplus) {
        if (i >= kValues) {
            break; // no link can name it
        }
        // The table still holds the links as read, so entry i's next has to go through current to
        // take account of entries removed before it. With 5 -> 8 and 8 -> 9 both surplus, removing
        // 5 joins it to 8, removing 8 joins both to 9, and a link to 5 ends up as 9.
        const int r = current(xref[static_cast<size_t>(i)].next);
        // Here the chain from entry i leads back to i, so replacing i by its next would change
        // nothing. With 5 -> 8 and 8 -> 5 both surplus, 5 is joined to 8 first, and then 8 finds
        // itself as its own next.
        if ((i == 0 && r == 0) || r == i) {
            continue;
        }
        const int a = keyRoot[i];
        if (a < 0) {
            continue;
        }
        keyRoot[i] = -1;
        changed.push_back(i);
        const int b = keyRoot[r];
        if (b < 0) {
            key[a] = r;
            keyRoot[r] = a;
            changed.push_back(a);
            changed.push_back(r);
        } else {
            parent[a] = b;
            changed.push_back(a);
        }
    }
    // Links are rewritten only after the last union, once for each entry and tile. Doing it
    // earlier would store values that a later removal still has to change.
    for (ObjectLoader::xrefTable& e : xref) {
        e.next = current(e.next);
    }
    for (TileInfo* column : tiles.Columns()) {
        for (int y = 0; y < TileMap::TileGrid::kSide; ++y) {
            column[y].indexObjectList = current(column[y].indexObjectList);
        }
    }
    // Puts back each value that was touched, ready for the next level. A value may be listed
    // several times, which does no harm, as resetting it twice gives the same state.
    for (const int v : changed) {
        parent[v] = key[v] = keyRoot[v] = v;
    }
    changed.clear();
}

// getVoltanObjectIndex for every master record of a level: the first few look through the type table, after that
// an index of it made once answers, so a table of many thousand records does not search 500 rows each.
class VoltanTypes {
public:
    // Calls 1 to 16 scan the type table, call 17 builds the index, and that call and later ones
    // use it. The index is not refreshed, so the type table must stay unchanged during the life of
    // this object. Both ways give -1 for an unknown triple.
    int Find(int objClass, int objSubClass, int objSubClassIndex) {
        if (++asked_ <= kScans) {
            return ObjectLoader::getVoltanObjectIndex(objClass, objSubClass, objSubClassIndex);
        }
        if (asked_ == kScans + 1) {
            Index();
        }
        const auto found = first_.find({objClass, objSubClass, objSubClassIndex});
        return found == first_.end() ? -1 : found->second;
    }

private:
    static constexpr int kScans = 16;
    void Index() {
        const GameWorldController* world = GameWorldController::instance;
        if (!world || !world->objectMaster) {
            return;
        }
        // emplace keeps the first row stored for a triple, which matches the scan, where the first
        // matching row wins. Overwriting would make the answer depend on how many lookups came
        // before.
        for (const ObjectMasters::ObjectProperties& row : world->objectMaster->objProp) {
            first_.emplace(std::tuple(row.objClass, row.objSubClass, row.objSubClassIndex), row.index);
        }
    }
    int asked_ = 0;
    std::map<std::tuple<int, int, int>, int> first_;
};

} // namespace

void ObjectLoader::LoadObjectListVoltan(TileMap& tileMap, std::span<const uint8_t> archive) {
    // A list read before keeps its records: BuildObjectListVoltan makes every slot a fresh record, and a read
    // that fails leaves them as a new list has them.
    const bool readBefore = objInfo.size() == static_cast<size_t>(NO_OF_RECORDS_VOLTAN);
    if (!readBefore) {
        objInfo = std::vector<ObjectLoaderInfo>(NO_OF_RECORDS_VOLTAN);
    }
    // The build is the left operand, so it runs for new and reused lists alike; only a failed read
    // over an old list needs the reset, as a new list already holds default records.
    if (!BuildObjectListVoltan(tileMap.Tiles, objInfo, tileMap.texture_map, archive, tileMap.thisLevelNo) &&
        readBefore) {
        std::fill(objInfo.begin(), objInfo.end(), ObjectLoaderInfo());
        xref.clear();
    }
    setObjectTileXY(tileMap.Tiles, objInfo);
}

// Works in cross-reference numbers first and in object numbers last: read the entries, thin the
// tile chains, fill the records, then translate the tiles. False means that one of the two main
// tables could not be loaded; a bad single record is skipped and the result is still true.
bool ObjectLoader::BuildObjectListVoltan(TileMap::TileGrid& tiles, std::vector<ObjectLoaderInfo>& objList,
                                         const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                                         std::span<const uint8_t> archive, int levelNo) {
    DataLoader::Chunk xrefChunk, masterChunk;
    // Both tables are loaded before xref, the object list or the tiles are changed, so a failure
    // here leaves all three as they were.
    if (!LoadChunk(archive, TileMap::VoltanChunk(levelNo, kXref), xrefChunk) ||
        !LoadChunk(archive, TileMap::VoltanChunk(levelNo, kMaster), masterChunk)) {
        engine::LogErrorf("ObjectLoader.BuildObjectListVoltan : level {} has no object tables; it has no objects",
                          levelNo);
        return false;
    }
    // 1. The cross-reference table.
    const std::span<const uint8_t> xr(xrefChunk.data);
    // Links (an entry's next, a tile's first object, a master record's entry) are 16-bit, so no entry past the
    // first 65536 can be named: a longer table (a damaged chunk can unpack to megabytes) is read that far.
    constexpr int64_t kNamedEntries = 65536;
    // Whole-number division drops a cut-off record at the end, which is what lets the loop below
    // copy full records without a further check.
    const int64_t entries = static_cast<int64_t>(xr.size()) / VOLTAN_XREF_RECORD_SIZE;
    if (entries > kNamedEntries) {
        engine::LogErrorf("ObjectLoader.BuildObjectListVoltan : level {} cross-reference table holds {} entries; "
                          "links reach the first {}",
                          levelNo, entries, kNamedEntries);
    }
    const int xrefCount = static_cast<int>(std::min(entries, kNamedEntries));
    xref.assign(static_cast<size_t>(xrefCount), xrefTable{});
    for (int i = 0; i < xrefCount; ++i) {
        const int64_t at = static_cast<int64_t>(i) * VOLTAN_XREF_RECORD_SIZE;
        xrefTable& e = xref[static_cast<size_t>(i)];
        uint8_t r[VOLTAN_XREF_RECORD_SIZE]; // wholly inside: the count is the whole records
        std::memcpy(r, xr.data() + at, sizeof r);
        // Words are stored low byte first: bytes 0x34 0x12 give 0x1234, or 4660.
        e.tileX = r[0] | (r[1] << 8);
        e.tileY = r[2] | (r[3] << 8);
        e.MstIndex = r[4] | (r[5] << 8);
        e.next = r[6] | (r[7] << 8);
        e.nextTile = r[8] | (r[9] << 8);
        // An entry whose nextTile is its own number stands alone. Entry 12 with nextTile 12 is no
        // duplicate; with nextTile 40 it is one of several entries for the same object.
        e.duplicate = e.nextTile != i;
    }
    const auto validXref = [&](int i) { return i >= 0 && i < xrefCount; };

    // 2. and 3. An object standing in several tiles is listed in one tile's chain only.
    const std::span<const uint8_t> mst(masterChunk.data);
    const int masterCount = static_cast<int>(mst.size() / VOLTAN_MASTER_RECORD_SIZE);
    // The word at byte 5 of a master record names its cross-reference entry. A duplicate named
    // this way keeps its place in the chain; if entries 12 and 40 belong together and a master
    // record names just 12, entry 40 becomes surplus.
    for (int m = 0; m < masterCount; ++m) {
        const int i = ReadWord(mst, static_cast<int64_t>(m) * VOLTAN_MASTER_RECORD_SIZE + 5);
        if (validXref(i) && xref[static_cast<size_t>(i)].duplicate) {
            xref[static_cast<size_t>(i)].duplicateAssigned = true;
        }
    }
    std::vector<int> surplus;
    for (int i = 0; i < xrefCount; ++i) {
        if (xref[static_cast<size_t>(i)].duplicate && !xref[static_cast<size_t>(i)].duplicateAssigned) {
            surplus.push_back(i);
        }
    }
    // Has to come before steps 5 and 6, which turn the links into object numbers; after that a
    // surplus entry could no longer be told from the one that is kept.
    if (!surplus.empty()) {
        TakeOutSurplus(xref, surplus, tiles);
    }

    // 4. Every slot a fresh record.
    for (size_t slot = 0; slot < objList.size(); ++slot) {
        objList[slot] = ObjectLoaderInfo();
        objList[slot].index = static_cast<int32_t>(slot);
    }

    // The class tables, each unpacked once for the level.
    std::array<DataLoader::Chunk, 15> classChunks;
    // Indexed by object class. The -1 state keeps a missing table from being looked for again with
    // each object of that class.
    std::array<int, 15> classLoaded{}; // 0 not tried, 1 present, -1 missing
    DataLoader::Chunk extra;
    const bool hasExtra = LoadChunk(archive, TileMap::VoltanChunk(levelNo, kExtraValues), extra);

    // 5. The master records. A damaged table can hold thousands of bad ones: the first is logged, the rest
    // counted.
    const RecordIds ids;
    VoltanTypes types;
    int skipped = 0;
    for (int m = 0; m < masterCount; ++m) {
        const int64_t a = static_cast<int64_t>(m) * VOLTAN_MASTER_RECORD_SIZE;
        uint8_t r[VOLTAN_MASTER_RECORD_SIZE]; // wholly inside: the count is the whole records
        std::memcpy(r, mst.data() + a, sizeof r);
        const int i = r[5] | (r[6] << 8);
        if (!validXref(i)) {
            if (skipped++ == 0) {
                engine::LogErrorf("ObjectLoader.BuildObjectListVoltan : level {} master record {} names "
                                  "cross-reference {} of {}; skipped",
                                  levelNo, m, i, xrefCount);
            }
            continue;
        }
        const xrefTable& e = xref[static_cast<size_t>(i)];
        // The slot comes from the cross-reference entry, not from the position m of the master
        // record, so objects may land in the list in another order than the table has them.
        const int o = e.MstIndex;
        if (o < 0 || o >= static_cast<int>(objList.size())) {
            if (skipped++ == 0) {
                engine::LogErrorf("ObjectLoader.BuildObjectListVoltan : level {} master record {} names object {} "
                                  "of {}; skipped",
                                  levelNo, m, o, objList.size());
            }
            continue;
        }
        ObjectLoaderInfo& obj = objList[static_cast<size_t>(o)];
        obj.index = o;
        obj.link = 0;
        obj.invis = 0;
        obj.zpos = 0;
        // Byte offset of the record within the unpacked master table, not a memory address.
        obj.address = a;
        // The raw byte is kept, and isInUse accepts only 1, so any other value counts as not in
        // use.
        obj.InUseFlag = static_cast<int16_t>(r[0]);
        obj.levelno = static_cast<int16_t>(levelNo);
        obj.ObjectTileX = static_cast<int16_t>(e.tileX);
        obj.ObjectTileY = static_cast<int16_t>(e.tileY);
        obj.parentList = this;
        // Turns a link between entries into one between objects: if e.next is 12 and entry 12 has
        // MstIndex 30, next becomes 30. Entry 0 ends a chain, and a link outside the table is
        // treated as an end too.
        obj.next = e.next != 0 && validXref(e.next) ? xref[static_cast<size_t>(e.next)].MstIndex : 0;
        obj.ObjectClass = r[1];
        obj.ObjectSubClass = r[2];
        obj.ObjectSubClassIndex = r[20];
        ids.Give(obj.guid, o);
        const int itemId = types.Find(obj.ObjectClass, obj.ObjectSubClass, obj.ObjectSubClassIndex);
        // An object without a type row is marked unused and keeps item_id 0, but its next link,
        // tile and guid are already set, so a chain that runs through it is not cut.
        if (itemId == -1) {
            obj.InUseFlag = 0;
            continue;
        }
        obj.item_id = itemId;
        obj.xpos = static_cast<int16_t>(r[11]);
        obj.ypos = static_cast<int16_t>(r[13]);
        obj.zpos = static_cast<int16_t>(r[15]);
        obj.Angle1 = r[16];
        obj.Angle2 = r[17];
        obj.Angle3 = r[18];
        obj.sprite = r[23];
        obj.State = obj.sprite;
        obj.unk1 = r[24];
        const ClassTable table = ClassTableOf(obj.ObjectClass);
        if (table.size > 0) {
            const auto c = static_cast<size_t>(obj.ObjectClass);
            if (classLoaded[c] == 0) {
                classLoaded[c] = LoadChunk(archive, TileMap::VoltanChunk(levelNo, table.k), classChunks[c]) ? 1 : -1;
            }
            // The word at byte 3 is the record number in the class table. item_id must be set by
            // now, because lookUpSubClass chooses some layouts by it. Its result is not needed:
            // when the class record lies outside the table, the object stays in the list with its
            // properties at 0.
            if (classLoaded[c] == 1) {
                lookUpSubClass(classChunks[c].data, obj.ObjectClass, r[3] | (r[4] << 8), table.size, objList,
                               texture_map,
                               hasExtra ? std::span<const uint8_t>(extra.data) : std::span<const uint8_t>(), o);
            }
        }
    }

    if (skipped > 1) {
        engine::LogErrorf("ObjectLoader.BuildObjectListVoltan : level {} : {} more master records skipped", levelNo,
                          skipped - 1);
    }

    // 6. Tiles name their first object by its cross-reference entry until here.
    for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
        for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
            int32_t& first = tiles[x][y].indexObjectList;
            if (first != 0) {
                first = validXref(first) ? xref[static_cast<size_t>(first)].MstIndex : 0;
            }
        }
    }
    return true;
}

// Fills the class-dependent fields of one object from record `index` of its class table. False
// means the record does not fit in the table, and the object is then left untouched.
bool ObjectLoader::lookUpSubClass(std::span<const uint8_t> classChunk, int objClass, int index, int recordSize,
                                  std::vector<ObjectLoaderInfo>& objList,
                                  const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                                  std::span<const uint8_t> extra, int objIndex) {
    // Record 3 of class 9 starts at byte 90 and needs a table of at least 120 bytes. The product
    // is formed in 64 bits so that it cannot overflow.
    const int64_t start = static_cast<int64_t>(index) * recordSize;
    if (classChunk.empty() || start + recordSize > static_cast<int64_t>(classChunk.size())) {
        engine::LogErrorf("ObjectLoader.lookUpSubClass : class {} record {} lies outside its table of {} bytes",
                          objClass, index, classChunk.size());
        return false;
    }
    ObjectLoaderInfo& obj = objList[static_cast<size_t>(objIndex)];
    // Reads are bounded by the whole table, not by this record, so an offset at or past recordSize
    // would pick up bytes of the following record. The offsets used for each class stay below its
    // size in ClassTableOf.
    const Record r{classChunk, start};
    switch (objClass) {
    case 6:
        // Property 9 is the byte plus a fixed base: 5 is stored as 2493.
        SetProps(obj, {{0, r.B(6)}, {9, r.B(7) + 2488}, {2, r.B(8)}});
        break;
    case 7:
        if (obj.ObjectSubClass == 7) {
            // One byte holds two values of four bits: 0x5A gives 10 for property 0 and 5 for
            // property 1.
            const int b = r.B(8);
            SetProps(obj, {{0, b & 15}, {1, (b >> 4) & 15}, {2, r.B(9)}});
            // A texture byte: bit 7 set names an entry of the level's texture map.
            const auto texture = [&](int t, int flagProp, int valueProp) {
                const bool mapped = (t & 0x80) != 0;
                SetProps(obj, {{flagProp, mapped ? 1 : 0},
                               {valueProp, mapped ? texture_map[static_cast<size_t>(t & 127)] : t & 127}});
            };
            texture(r.B(10), 4, 3);
            texture(r.B(11), 6, 5);
        } else if (obj.ObjectSubClass == 2 && obj.ObjectSubClassIndex == 3) {
            static constexpr int kTable[4] = {4, 7, 0, 10};
            // Two fields of two bits, at bits 0 and 4, choose from kTable. With e = 0x21 the first
            // picks entry 1, giving 7 + 602 = 609, and the second picks entry 2, giving 0.
            const int e = r.W(8);
            SetProps(obj, {{0, r.W(6)}, {1, kTable[e & 3] + 602}, {2, kTable[(e >> 4) & 3]}, {3, r.W(10)}});
        } else if (obj.ObjectSubClass == 2 &&
                   (obj.ObjectSubClassIndex == 6 || obj.ObjectSubClassIndex == 8 || obj.ObjectSubClassIndex == 9)) {
            const int p2 = r.W(12);
            SetProps(obj, {{0, r.W(6)}, {1, r.W(8)}, {2, p2}});
            // Values 248 to 255 also select one of the first eight words of the extra table: 250
            // reads the word at byte 4. Property 2 keeps the selector, and without the extra table
            // property 3 stays 0.
            if (p2 >= 248 && p2 <= 255 && !extra.empty()) {
                obj.voltanProperties[3] = ReadWord(extra, 2 * static_cast<int64_t>(p2 - 248));
            }
        }
        break;
    case 8:
        if (obj.item_id == 191) {
            SetProps(obj, {{0, r.W(6)}, {1, r.W(8)}, {2, r.W(10)}, {3, r.W(12)}});
        }
        break;
    case 9:
        // Set before the call because getVoltanButtons picks the layout for sub-class 0 by this
        // action.
        obj.TriggerAction = r.W(6);
        getVoltanButtons(classChunk, start, objList, objIndex);
        break;
    case 12:
        for (size_t k = 0; k < 4; ++k) {
            obj.conditions[k] = r.B(8 + static_cast<int>(k));
        }
        obj.TriggerOnce = r.B(7);
        // A repulsor takes its two values straight from the record. Since getVoltanTriggerAction
        // is the one that stores byte 6, TriggerAction stays 0 for it.
        if (ObjectMasters::CurrentRow(obj.item_id).type == ObjectInteraction::VOLTAN_TRIGGER_REPULSOR) {
            SetProps(obj, {{6, r.B(21)}, {4, r.B(24)}});
        } else {
            getVoltanTriggerAction(classChunk, start, objList, objIndex);
        }
        break;
    case 13:
        SetProps(obj, {{0, r.W(6)},
                       {1, r.W(8)},
                       {2, r.W(10)},
                       {3, r.W(12)},
                       {5, r.B(14)},
                       {6, r.B(15)},
                       {7, r.B(16)},
                       {8, r.B(17)},
                       {9, r.B(18)}});
        break;
    // Classes 10 and 14 end here: their record is checked against the table but sets no
    // properties. The true that follows therefore says that the record was found, not that
    // something was stored.
    default:
        break;
    }
    return true;
}

// Decodes a class 9 record by sub-class, then by index or trigger action. The same property number
// holds different bytes from one branch to the next, so a reader of voltanProperties has to make
// the same distinctions.
void ObjectLoader::getVoltanButtons(std::span<const uint8_t> classChunk, int64_t recordStart,
                                    std::vector<ObjectLoaderInfo>& objList, int objIndex) {
    ObjectLoaderInfo& obj = objList[static_cast<size_t>(objIndex)];
    const Record r{classChunk, recordStart};
    const int index = obj.ObjectSubClassIndex;
    switch (obj.ObjectSubClass) {
    case 3:
        // The tests run upward, so they split the index into 0 to 3, 4 to 6 and 7 to 8; a higher
        // index sets no properties.
        if (index <= 3) {
            // The flag is bit 28 of the 32-bit field at 16, that is bit 12 of its upper word.
            SetProps(obj, {{0, r.W(12)}, {1, (r.W(18) >> 12) & 1}});
        } else if (index <= 6) {
            SetProps(obj, {{0, r.W(12)}, {1, r.W(14)}, {2, r.W(18)}, {3, r.W(24)}, {4, r.W(26)}});
        } else if (index <= 8) {
            // Three decimal digits are packed in four bits each, lowest first: 0x0451 becomes 1 +
            // 50 + 400 = 451. The top four bits are ignored.
            const int b = r.W(12);
            SetProps(obj, {{2, (b & 15) + 10 * ((b >> 4) & 15) + 100 * ((b >> 8) & 15)}, {0, r.W(14)}, {3, r.W(24)}});
        }
        break;
    case 2:
        if (index == 0) {
            SetProps(obj, {{0, r.W(12)}, {1, r.W(16)}, {2, r.W(20)}, {3, r.W(24)}});
        } else {
            SetProps(obj, {{0, r.W(12)}, {1, r.W(16)}});
        }
        break;
    case 0:
        switch (obj.TriggerAction) {
        case 4:
            SetProps(obj, {{5, r.W(12)}, {6, r.W(16)}, {7, r.W(18)}, {8, r.W(20)}});
            break;
        case 6:
            // Words at bytes 12 to 26 fill properties 0 to 7; 8 and 9 stay 0.
            for (int k = 0; k < 8; ++k) {
                obj.voltanProperties[static_cast<size_t>(k)] = r.W(12 + 2 * k);
            }
            break;
        case 7: {
            // A target of 3 or less is replaced by the object's own number: in object 150 a stored
            // 2 gives 150, while a stored 4 is kept. The trigger form of action 7 stores the word
            // as read.
            const int target = r.W(12);
            SetProps(obj, {{4, target <= 3 ? objIndex : target},
                           {5, r.W(14)},
                           {6, r.B(22)},
                           {7, r.B(24)},
                           {8, r.B(23)},
                           {9, r.B(25)}});
            break;
        }
        case 9:
            setElevatorProperties(classChunk, recordStart, objList, objIndex);
            break;
        case 12:
            SetProps(obj, {{5, r.W(12)}, {6, r.W(16)}});
            break;
        case 19:
            SetProps(obj, {{8, r.W(12)}, {0, r.W(16)}});
            break;
        case 24:
            SetProps(obj, {{0, r.W(12)}, {8, r.B(16)}});
            break;
        // Any other action still stores two words here, whereas an unlisted action in
        // getVoltanTriggerAction leaves the properties alone.
        default:
            SetProps(obj, {{0, r.W(12)}, {3, r.W(16)}});
            break;
        }
        break;
    default:
        obj.voltanProperties[0] = r.W(12);
        break;
    }
}

// Decodes a class 12 record. The action is the single byte at 6, while class 9 takes a whole word
// there, so the two readers cannot share that step. TriggerAction is stored even when no case
// below handles it.
void ObjectLoader::getVoltanTriggerAction(std::span<const uint8_t> classChunk, int64_t recordStart,
                                          std::vector<ObjectLoaderInfo>& objList, int objIndex) {
    ObjectLoaderInfo& obj = objList[static_cast<size_t>(objIndex)];
    const Record r{classChunk, recordStart};
    obj.TriggerAction = r.B(6);
    switch (obj.TriggerAction) {
    case 1:
        SetProps(obj, {{1, r.W(12)}, {2, r.W(16)}, {3, r.W(20)}});
        break;
    case 2:
        SetProps(obj, {{6, r.W(16)}});
        break;
    case 3:
        SetProps(obj, {{0, r.W(12)}, {4, r.W(14)}, {1, r.W(16)}, {2, r.W(20)}, {3, r.W(24)}});
        break;
    case 4:
        SetProps(obj, {{5, r.W(12)}, {6, r.W(16)}, {7, r.W(18)}, {8, r.W(20)}});
        break;
    case 6:
    case 11:
        // The last of the eight words covers bytes 26 and 27, the end of a 28-byte class 12
        // record, so there is no room for a ninth.
        for (int k = 0; k < 8; ++k) {
            obj.voltanProperties[static_cast<size_t>(k)] = r.W(12 + 2 * k);
        }
        break;
    case 7:
        SetProps(obj,
                 {{4, r.W(12)}, {5, r.W(14)}, {3, r.W(16)}, {6, r.B(22)}, {7, r.B(23)}, {8, r.B(24)}, {9, r.B(25)}});
        break;
    case 9:
        setElevatorProperties(classChunk, recordStart, objList, objIndex);
        break;
    case 12:
        SetProps(obj, {{5, r.W(12)}, {6, r.W(16)}});
        break;
    case 15:
        // Stored with a fixed base added: a word of 3 gives 2444.
        SetProps(obj, {{9, r.W(12) + 2441}});
        break;
    case 21:
        SetProps(obj, {{4, r.W(16)}, {5, r.W(18)}});
        break;
    case 22:
        SetProps(obj, {{8, r.W(12)}, {9, r.W(16)}});
        break;
    case 23:
        // Property 8 takes the full 32 bits from bytes 12 to 15, so the next field starts at 16.
        SetProps(obj, {{8, r.D(12)}, {4, r.W(16)}, {5, r.W(18)}});
        break;
    case 24:
        SetProps(obj, {{0, r.W(12)}, {8, r.B(16)}});
        break;
    default:
        break;
    }
}

// Shared by action 9 of class 9 and class 12, whose records agree in these fields. The last byte
// read is 25, which fits both the 30-byte and the 28-byte record.
void ObjectLoader::setElevatorProperties(std::span<const uint8_t> classChunk, int64_t recordStart,
                                         std::vector<ObjectLoaderInfo>& objList, int objIndex) {
    const Record r{classChunk, recordStart};
    SetProps(objList[static_cast<size_t>(objIndex)],
             {{1, r.W(12)}, {2, r.W(16)}, {5, r.W(20)}, {6, r.W(22)}, {7, r.W(24)}});
}

// Scans for the first row that matches all three numbers and returns the index stored in that row,
// not its position in the table. The result is -1 when nothing matches or no type table is loaded
// yet.
int ObjectLoader::getVoltanObjectIndex(int objClass, int objSubClass, int objSubClassIndex) {
    const GameWorldController* world = GameWorldController::instance;
    if (!world || !world->objectMaster) {
        return -1;
    }
    for (const ObjectMasters::ObjectProperties& row : world->objectMaster->objProp) {
        if (row.objClass == objClass && row.objSubClass == objSubClass && row.objSubClassIndex == objSubClassIndex) {
            return row.index;
        }
    }
    return -1;
}

// Redirects each next link that equals indexToFind within the first tableSize entries, or fewer if
// the table is shorter. Each entry is compared once with its old value, so a new link is not
// followed further. A search for 0 with another replacement also changes the links that end
// chains.
void ObjectLoader::replaceLink(std::vector<xrefTable>& table, int tableSize, int indexToFind, int linkToReplace) {
    if ((indexToFind == 0 && linkToReplace == 0) || tableSize <= 0) {
        return;
    }
    const int count = std::min(tableSize, static_cast<int>(table.size()));
    for (int i = 0; i < count; ++i) {
        if (table[static_cast<size_t>(i)].next == indexToFind) {
            table[static_cast<size_t>(i)].next = linkToReplace;
        }
    }
}

// Does for the first object of each tile what replaceLink does for next links. Taking an entry out
// of a chain needs both, since the entry may be the head of a tile's list.
void ObjectLoader::replaceMapLink(TileMap::TileGrid& tiles, int indexToFind, int linkToReplace) {
    if (indexToFind == 0 && linkToReplace == 0) {
        return;
    }
    // The limits are the highest valid coordinates, not counts, hence the <= in both loops.
    for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
        for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
            if (tiles[x][y].indexObjectList == indexToFind) {
                tiles[x][y].indexObjectList = linkToReplace;
            }
        }
    }
}

} // namespace Hollowmark
