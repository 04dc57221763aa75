#include "world/ObjectLoader.h"

#include "core/StringController.h"
#include "creatures/NPC.h"
#include "engine/core/Files.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/Container.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectChains.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace Hollowmark {

namespace {

constexpr int kMaxGK1ItemId = 464;

// One bit field of a record's mobile part: a byte or a little-endian word at `offset` of the record.
struct MobileField {
    int16_t ObjectLoaderInfo::*field;
    int offset;
    int bytes;
    int shift;
    int width;
};

constexpr MobileField kMobileFields[] = {
    {&ObjectLoaderInfo::npc_hp, 8, 1, 0, 8},
    {&ObjectLoaderInfo::ProjectileHeadingMinor, 9, 1, 0, 5},
    {&ObjectLoaderInfo::ProjectileHeadingMajor, 9, 1, 5, 3},
    {&ObjectLoaderInfo::MobileUnk_0xA, 10, 1, 0, 8},
    {&ObjectLoaderInfo::npc_goal, 11, 2, 0, 4},
    {&ObjectLoaderInfo::npc_gtarg, 11, 2, 4, 8},
    {&ObjectLoaderInfo::MobileUnk_0xB_12_F, 11, 2, 12, 4},
    {&ObjectLoaderInfo::npc_level, 13, 2, 0, 4},
    {&ObjectLoaderInfo::MobileUnk_0xD_4_FF, 13, 2, 4, 8},
    {&ObjectLoaderInfo::MobileUnk_0xD_12_1, 13, 2, 12, 1},
    {&ObjectLoaderInfo::npc_talkedto, 13, 2, 13, 1},
    {&ObjectLoaderInfo::npc_attitude, 13, 2, 14, 2},
    {&ObjectLoaderInfo::MobileUnk_0xF_0_3F, 15, 2, 0, 6},
    {&ObjectLoaderInfo::npc_height, 15, 2, 6, 6},
    {&ObjectLoaderInfo::MobileUnk_0xF_C_F, 15, 2, 12, 4},
    {&ObjectLoaderInfo::MobileUnk_0x11, 17, 1, 0, 8},
    {&ObjectLoaderInfo::ProjectileSourceID, 18, 1, 0, 8},
    {&ObjectLoaderInfo::MobileUnk_0x13, 19, 1, 0, 8},
    {&ObjectLoaderInfo::Projectile_Speed, 20, 1, 0, 4},
    {&ObjectLoaderInfo::Projectile_Pitch, 20, 1, 4, 3},
    {&ObjectLoaderInfo::Projectile_Sign, 20, 1, 7, 1},
    {&ObjectLoaderInfo::npc_voidanim, 21, 1, 0, 3},
    {&ObjectLoaderInfo::MobileUnk_0x15_4_1F, 21, 1, 4, 4},
    {&ObjectLoaderInfo::MobileUnk_0x16_0_F, 22, 2, 0, 4},
    {&ObjectLoaderInfo::npc_yhome, 22, 2, 4, 6},
    {&ObjectLoaderInfo::npc_xhome, 22, 2, 10, 6},
    {&ObjectLoaderInfo::npc_heading, 24, 1, 0, 5},
    {&ObjectLoaderInfo::MobileUnk_0x18_5_7, 24, 1, 5, 3},
    {&ObjectLoaderInfo::npc_hunger, 25, 1, 0, 6},
    {&ObjectLoaderInfo::MobileUnk_0x19_6_3, 25, 1, 6, 2},
    {&ObjectLoaderInfo::npc_whoami, 26, 1, 0, 8},
};

int Bits(int value, int shift, int width) {
    return (value >> shift) & ((1 << width) - 1);
}
int Place(int value, int shift, int width) {
    return (value & ((1 << width) - 1)) << shift;
}

int Read(std::span<const uint8_t> data, int64_t offset, int bytes) {
    return bytes == 2 ? Loader::ReadWord(data, offset) : Loader::ReadByte(data, offset);
}

void AppendNumber(std::string& out, int value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// PutPadded beyond 0 to 9999.
char* PutPaddedWide(char* out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    if (value < 0) {
        *out++ = '-';
        ++first;
    }
    for (auto length = end - digits; length < width; ++length) {
        *out++ = '0';
    }
    return std::copy(first, end, out);
}

// As "{:0N}" formats it: the sign first, then zeros up to `width` characters in all. Writes at most 12 characters.
inline char* PutPadded(char* out, int value, int width) {
    if (value < 0 || value >= 10000) {
        return PutPaddedWide(out, value, width);
    }
    // Tiles, levels and record indices, every object's name has four: the digits by hand, zeros included.
    auto digits = static_cast<unsigned>(value);
    const int length = digits < 10 ? 1 : digits < 100 ? 2 : digits < 1000 ? 3 : 4;
    char* const end = out + std::max(length, width);
    for (char* p = end; p != out; digits /= 10) {
        *--p = static_cast<char>('0' + digits % 10);
    }
    return end;
}

void Put(uint8_t* out, int value, int bytes) {
    out[0] = static_cast<uint8_t>(value & 0xFF);
    if (bytes == 2) {
        out[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
}

// The mobile part of a record to and from a copy of its 27 bytes, a field at a time with the table unrolled: every
// offset is then a constant into a local array, which the sanitizer builds need not check.
using MobileBytes = std::array<uint8_t, ObjectLoader::MOBILE_RECORD_SIZE>;

// Forced inline: its caller's copy of the bytes is then a local the sanitizer builds need not check.
template <size_t... I>
[[gnu::always_inline]] inline void ReadMobile(ObjectLoaderInfo& rec, const MobileBytes& m, std::index_sequence<I...>) {
    (
        [&] {
            constexpr MobileField f = kMobileFields[I];
            int value = m[f.offset];
            if constexpr (f.bytes == 2) {
                value |= m[f.offset + 1] << 8;
            }
            rec.*f.field = static_cast<int16_t>(Bits(value, f.shift, f.width));
        }(),
        ...);
}

template <size_t... I>
[[gnu::always_inline]] inline void WriteMobile(const ObjectLoaderInfo& rec, MobileBytes& m, std::index_sequence<I...>) {
    (
        [&] {
            constexpr MobileField f = kMobileFields[I];
            const int placed = Place(rec.*f.field, f.shift, f.width);
            m[f.offset] = static_cast<uint8_t>(m[f.offset] | (placed & 0xFF));
            if constexpr (f.bytes == 2) {
                m[f.offset + 1] = static_cast<uint8_t>(m[f.offset + 1] | ((placed >> 8) & 0xFF));
            }
        }(),
        ...);
}

constexpr auto kMobileFieldIndices = std::make_index_sequence<std::size(kMobileFields)>();

// The mobile part back to zeros: stores of constants to adjacent fields, which the compiler joins into one clear.
template <size_t... I>
[[gnu::always_inline]] inline void ClearMobile(ObjectLoaderInfo& rec, std::index_sequence<I...>) {
    ((rec.*kMobileFields[I].field = 0), ...);
}

// Copies of one default record: value-initialising records one by one costs several times more.
const ObjectLoaderInfo& DefaultRecord() {
    static const ObjectLoaderInfo record;
    return record;
}

// A record read again back to the defaults in the fields that the level block reader does not write for it: a
// whole copy of the default record would move three times the bytes.
void ResetUnreadFields(ObjectLoaderInfo& rec, bool mobile) {
    rec.texture = 0;
    rec.npc_health = rec.npc_arms = rec.npc_power = rec.npc_name = 0;
    rec.InUseFlag = 0;
    rec.instance.reset();
    rec.ObjectClass = rec.ObjectSubClass = rec.ObjectSubClassIndex = 0;
    rec.Angle1 = rec.Angle2 = rec.Angle3 = 0;
    rec.sprite = rec.State = rec.unk1 = rec.TriggerAction = rec.TriggerOnce = 0;
    rec.voltanProperties = {};
    rec.conditions = {};
    if (!mobile) {
        ClearMobile(rec, kMobileFieldIndices);
    }
}

bool IsGK1Family() {
    return GKClass::_RES == GKClass::GAME_GKDEMO || GKClass::_RES == GKClass::GAME_GK1;
}

// A moving door's record as the door it stands for.
void FixMovingDoor(ObjectLoaderInfo& rec) {
    const int o = rec.owner;
    rec.item_id = o + 320;
    if (o >= 8 && o <= 15) {
        rec.item_id = o + 312;
        rec.flags = 0;
        rec.enchantment = 0;
        rec.owner = 0;
    } else if ((o >= 0 && o <= 5) || o == 7) {
        rec.item_id = o + 328;
        rec.flags = 5;
        rec.enchantment = 1;
        rec.owner = 0;
    } else if (o == 6) {
        rec.item_id = 334;
        rec.flags = 4;
        rec.enchantment = 1;
        rec.owner = 0;
    }
}

// The texture of a record of item type `type` that shows one.
void SetTexture(ObjectLoaderInfo& rec, int type, const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map) {
    auto textureAt = [&](int i) { return i >= 0 && i < TileMap::TEXTURE_MAP_ENTRIES ? texture_map[i] : 0; };
    if (type == ObjectInteraction::TMAP_SOLID || type == ObjectInteraction::TMAP_CLIP) {
        rec.texture = textureAt(rec.owner);
    }
    if (type == ObjectInteraction::BRIDGE) {
        if (rec.flags > 1) {
            rec.texture = IsGK1Family() ? textureAt(rec.flags + 46)
                                        : (GKClass::_RES == GKClass::GAME_GK2 ? textureAt(rec.flags - 2) : rec.texture);
        } else {
            rec.texture = rec.flags + 267;
        }
    }
    if (type == ObjectInteraction::BUTTON) {
        rec.texture = rec.flags;
    }
    if (type == ObjectInteraction::GRAVE) {
        rec.texture = rec.flags + 28;
    }
    if (type == ObjectInteraction::A_CHANGE_TERRAIN_TRAP && GKClass::_RES == GKClass::GAME_GK1) {
        const int i = (rec.quality / 2) % 16;
        rec.texture = i <= 9 ? textureAt(i + 48) : -1;
        if (rec.zpos > 96) {
            rec.zpos = 96;
        }
    }
}


void MarkTerrainChange(TileMap::TileGrid& tiles, int x, int y) {
    if (TileMap::ValidTile(x, y)) {
        tiles[x][y].TerrainChange = true;
    }
}

} // namespace

ObjectLoader::RecordIds::RecordIds() : base_(engine::NewGuid()) {}

void ObjectLoader::RecordIds::Give(std::string& id, int index) const {
    id.assign(base_);
    static constexpr char kHex[] = "0123456789abcdef";
    char* tail = id.data() + id.size() - 3;
    tail[0] = kHex[(index >> 8) & 0xF];
    tail[1] = kHex[(index >> 4) & 0xF];
    tail[2] = kHex[index & 0xF];
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

void ObjectLoader::LoadObjectList(TileMap& tileMap, const DataLoader::GKBlock& lev_ark) {
    // A list read before keeps its records (BuildObjectListGK resets each): the next read makes no new ones.
    if (objInfo.size() != static_cast<size_t>(NO_OF_RECORDS)) {
        objInfo = std::vector<ObjectLoaderInfo>(NO_OF_RECORDS, DefaultRecord());
        freshRecords_ = true;
    }
    BuildObjectListGK(tileMap.Tiles, objInfo, tileMap.texture_map, lev_ark, tileMap.thisLevelNo);
    int64_t address_pointer = FREE_MOBILE_ADDRESS;
    int64_t objectsAddress = OBJECTS_ADDRESS;
    BuildFreeObjectLists(objInfo, lev_ark, address_pointer, objectsAddress);

    MarkChains(tileMap.Tiles, objInfo, kMarkAll);
    SetBullFrog(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
    if (_RES == GAME_GK2) {
        setQbert(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
        FindOffMapOscillatorTiles(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
        SetColourCyclingTiles(tileMap.Tiles, objInfo);
        SetFloorCollapseTiles(tileMap.Tiles, objInfo);
    }
}

void ObjectLoader::BuildObjectListGK(TileMap::TileGrid& /*LevelInfo*/, std::vector<ObjectLoaderInfo>& objList,
                                     const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                                     const DataLoader::GKBlock& lev_ark, int LevelNo) {
    const std::span<const uint8_t> data(lev_ark.Data);
    const bool capItemIds = IsGK1Family();
    const ItemTypes typeOf;
    // A block that holds every record is read straight; a short one through the bounds-checked reads.
    const bool whole = data.size() >= static_cast<size_t>(FREE_MOBILE_ADDRESS);
    const uint8_t* bytes = data.data();
    // A list just made holds default records already.
    const bool fresh = &objList == &objInfo && freshRecords_;
    freshRecords_ = false;
    const RecordIds ids;
    int64_t offset = OBJECTS_ADDRESS;
    for (int i = 0; i < static_cast<int>(objList.size()) && i < NO_OF_RECORDS; ++i) {
        // The record's bytes into a local copy, which the fields are then read from: one copy of the block's bytes
        // instead of a read per byte.
        const bool mobile = i < NO_OF_MOBILE;
        MobileBytes m{};
        if (whole && mobile) {
            std::memcpy(m.data(), bytes + offset, MOBILE_RECORD_SIZE);
        } else if (whole) {
            std::memcpy(m.data(), bytes + offset, STATIC_RECORD_SIZE);
        } else {
            for (int k = 0; k < (mobile ? MOBILE_RECORD_SIZE : STATIC_RECORD_SIZE); ++k) {
                m[static_cast<size_t>(k)] = static_cast<uint8_t>(Read(data, offset + k, 1));
            }
        }
        const int w0 = m[0] | (m[1] << 8);
        const int w1 = m[2] | (m[3] << 8);
        const int w2 = m[4] | (m[5] << 8);
        const int w3 = m[6] | (m[7] << 8);

        ObjectLoaderInfo& rec = objList[i];
        if (!fresh) {
            ResetUnreadFields(rec, mobile);
        }
        rec.parentList = this;
        ids.Give(rec.guid, i);
        rec.index = i;
        rec.ObjectTileX = TileMap::ObjectStorageTile;
        rec.ObjectTileY = TileMap::ObjectStorageTile;
        rec.levelno = static_cast<int16_t>(LevelNo);
        rec.address = lev_ark.Address + offset;

        rec.item_id = Bits(w0, 0, 9);
        rec.flags = static_cast<int16_t>(Bits(w0, 9, 3));
        rec.enchantment = static_cast<int16_t>(Bits(w0, 12, 1));
        rec.doordir = static_cast<int16_t>(Bits(w0, 13, 1));
        rec.invis = static_cast<int16_t>(Bits(w0, 14, 1));
        rec.is_quant = static_cast<int16_t>(Bits(w0, 15, 1));
        rec.zpos = static_cast<int16_t>(Bits(w1, 0, 7));
        rec.heading = static_cast<int16_t>(Bits(w1, 7, 3));
        rec.ypos = static_cast<int16_t>(Bits(w1, 10, 3));
        rec.xpos = static_cast<int16_t>(Bits(w1, 13, 3));
        rec.quality = static_cast<int16_t>(Bits(w2, 0, 6));
        rec.next = Bits(w2, 6, 10);
        rec.owner = static_cast<int16_t>(Bits(w3, 0, 6));
        rec.link = Bits(w3, 6, 10);
        if (capItemIds && rec.item_id >= kMaxGK1ItemId) {
            rec.item_id = 0;
        }

        int type = typeOf(rec.item_id);
        if (type == ObjectInteraction::A_MOVING_DOOR) {
            FixMovingDoor(rec);
            type = typeOf(rec.item_id);
        }
        SetTexture(rec, type, texture_map);

        if (mobile) {
            ReadMobile(rec, m, kMobileFieldIndices);
            offset += MOBILE_RECORD_SIZE;
        } else {
            offset += STATIC_RECORD_SIZE;
        }
    }
}

void ObjectLoader::BuildFreeObjectLists(std::vector<ObjectLoaderInfo>& objList, const DataLoader::GKBlock& lev_ark,
                                        int64_t& address_pointer, int64_t& objectsAddress) {
    const std::span<const uint8_t> data(lev_ark.Data);
    const int mobileCount = Read(data, FREE_MOBILE_COUNT_ADDRESS, 2);
    const int staticCount = Read(data, FREE_STATIC_COUNT_ADDRESS, 2);
    // A count is the last valid position, so a list of n entries allows at most n - 1.
    NoOfFreeMobile = std::min(mobileCount, FREE_MOBILE_LIST_SIZE - 1);
    NoOfFreeStatic = std::min(staticCount, FREE_STATIC_LIST_SIZE - 1);
    if (NoOfFreeMobile != mobileCount || NoOfFreeStatic != staticCount) {
        engine::LogErrorf("Level block free counts {} and {} exceed their lists: read as {} and {}", mobileCount,
                          staticCount, NoOfFreeMobile, NoOfFreeStatic);
    }

    // Records 0 and 1 are never handed out; every other record is live unless a free list names it.
    const int size = static_cast<int>(objList.size());
    for (int i = 0; i < size; ++i) {
        objList[i].InUseFlag = i >= 2 ? 1 : 0;
    }

    // The diagnostic listing shows every position of both lists, valid or not, with its count; made only when
    // it is written.
    const bool listed = WriteDiagnosticListing;
    std::string listing;
    if (listed) {
        listing.reserve(24 * (FREE_MOBILE_LIST_SIZE + FREE_STATIC_LIST_SIZE));
    }
    auto AppendLine = [&listing](const char* label, int position, int value) {
        listing += label;
        AppendNumber(listing, position);
        listing += " = ";
        AppendNumber(listing, value);
        listing += '\n';
    };
    // A damaged list can name a thousand records outside the list: the first is logged, the rest counted.
    int outside = 0;
    auto readList = [&](int64_t listAddress, int listSize, int count, const char* freeLabel, const char* countLabel,
                        const char* junkLabel) {
        address_pointer = listAddress;
        for (int p = 0; p <= count; ++p, address_pointer += 2) {
            const int v = Read(data, address_pointer, 2);
            if (listed) {
                AppendLine(freeLabel, p, v);
            }
            if (v < size) {
                objList[v].InUseFlag = 0;
            } else if (outside++ == 0) {
                engine::LogErrorf("Level block free list entry {} at {} names record {}, outside the list", p,
                                  engine::Hex(address_pointer), v);
            }
        }
        if (!listed) {
            address_pointer += 2 * static_cast<int64_t>(std::max(listSize - count - 1, 0));
            return;
        }
        listing += countLabel;
        AppendNumber(listing, count);
        listing += '\n';
        for (int p = count + 1; p < listSize; ++p, address_pointer += 2) {
            AppendLine(junkLabel, p, Read(data, address_pointer, 2));
        }
    };
    if (listed) {
        listing += "Mobile List\n";
    }
    readList(FREE_MOBILE_ADDRESS, FREE_MOBILE_LIST_SIZE, NoOfFreeMobile, "Mobile Free:", "Count:", "Mobile Junk:");
    if (listed) {
        listing += "Static List\n";
    }
    objectsAddress = FREE_STATIC_ADDRESS;
    readList(FREE_STATIC_ADDRESS, FREE_STATIC_LIST_SIZE, NoOfFreeStatic,
             "Static Free:", "Count (static):", "Static Junk:");
    if (outside > 1) {
        engine::LogErrorf("Level block free lists : {} more entries name records outside the list", outside - 1);
    }

    if (!listed) {
        return;
    }
    const std::string path = engine::files::PersistentDataPath() + DIAGNOSTIC_FILE;
    if (!engine::files::WriteAllText(path, listing)) {
        engine::LogErrorf("Could not write {}", path);
    }
}

void ObjectLoader::HandleMovingDoors(std::vector<ObjectLoaderInfo>& objList, int x) {
    ObjectLoaderInfo& rec = objList[x];
    if (rec.GetItemType() == ObjectInteraction::A_MOVING_DOOR) {
        FixMovingDoor(rec);
    }
}

void ObjectLoader::SetObjectTextureValue(std::vector<ObjectLoaderInfo>& objList,
                                         const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map, int x) {
    ObjectLoaderInfo& rec = objList[x];
    SetTexture(rec, rec.GetItemType(), texture_map);
}

// ---------------------------------------------------------------------------------------------------------------
// Tile marks

void ObjectLoader::setObjectTileXY(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkObjectTiles);
}

void ObjectLoader::setDoorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkDoors);
}

void ObjectLoader::setElevatorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkElevators);
}

void ObjectLoader::setTerrainChangeBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkTerrainChanges);
}

void ObjectLoader::SetBullFrog(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/, int LevelNo) {
    if (_RES == GAME_GK1 && LevelNo == 3) {
        for (int x = 48; x <= 55; ++x) {
            for (int y = 48; y <= 55; ++y) {
                LevelInfo[x][y].TerrainChange = true;
            }
        }
    } else if (_RES == GAME_GK2 && LevelNo == 64) {
        for (int y : {45, 46, 47, 49, 50, 51}) {
            LevelInfo[10][y].TerrainChange = true;
        }
    }
}

void ObjectLoader::setQbert(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/, int LevelNo) {
    if (_RES != GAME_GK2 || LevelNo != 68) {
        return;
    }
    for (int x = 45; x <= 49; ++x) {
        LevelInfo[x][50].TerrainChange = true;
    }
    constexpr int kSteps[][2] = {{44, 51}, {45, 52}, {46, 53}, {47, 54}, {48, 55}, {49, 56}};
    for (const auto& t : kSteps) {
        LevelInfo[t[0]][t[1]].TerrainChange = true;
    }
    for (int y = 51; y <= 55; ++y) {
        LevelInfo[50][y].TerrainChange = true;
    }
}

void ObjectLoader::FindOffMapOscillatorTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/,
                                             int LevelNo) {
    if (_RES == GAME_GK2 && LevelNo == 71) {
        LevelInfo[34][44].TerrainChange = true;
    }
}

void ObjectLoader::SetColourCyclingTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    for (const ObjectLoaderInfo& rec : objList) {
        if (rec.item_id != 387 || rec.quality != 14) {
            continue;
        }
        for (int x = rec.ObjectTileX - 1; x <= rec.ObjectTileX + 5; ++x) {
            for (int y = rec.ObjectTileY - 1; y <= rec.ObjectTileY + 5; ++y) {
                MarkTerrainChange(LevelInfo, x, y);
            }
        }
    }
}

void ObjectLoader::SetFloorCollapseTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    const int size = static_cast<int>(objList.size());
    for (int i = NO_OF_MOBILE; i < size; ++i) {
        const ObjectLoaderInfo& trigger = objList[i];
        if (!isTrigger(trigger) || trigger.link <= 0 || trigger.link >= size) {
            continue;
        }
        const ObjectLoaderInfo& target = objList[trigger.link];
        if (target.item_id != 387 || target.quality != 17) {
            continue;
        }
        for (int x = trigger.quality - 10; x <= trigger.quality + 10; ++x) {
            for (int y = trigger.owner - 10; y <= trigger.owner + 10; ++y) {
                if (TileMap::ValidTile(x, y) && LevelInfo[x][y].tileType == TileMap::TILE_OPEN) {
                    LevelInfo[x][y].TerrainChange = true;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

bool ObjectLoader::IsListedFree(int index) const {
    if (index < NO_OF_MOBILE) {
        const int last = std::clamp(NoOfFreeMobile, 0, FREE_MOBILE_LIST_SIZE - 1);
        return std::find(FreeMobileList.begin(), FreeMobileList.begin() + last + 1, index) !=
               FreeMobileList.begin() + last + 1;
    }
    const int last = std::clamp(NoOfFreeStatic, 0, FREE_STATIC_LIST_SIZE - 1);
    return std::find(FreeStaticList.begin(), FreeStaticList.begin() + last + 1, index) !=
           FreeStaticList.begin() + last + 1;
}

void ObjectLoader::RecordsToBytes(std::vector<uint8_t>& block) const {
    const int lastMobile = std::clamp(NoOfFreeMobile, 0, FREE_MOBILE_LIST_SIZE - 1);
    const int lastStatic = std::clamp(NoOfFreeStatic, 0, FREE_STATIC_LIST_SIZE - 1);

    // Which records the free lists name, worked out once instead of a list search per record.
    std::array<bool, NO_OF_RECORDS> listedFree{};
    for (int p = 0; p <= lastMobile; ++p) {
        const int v = FreeMobileList[p];
        if (v >= 0 && v < NO_OF_MOBILE) {
            listedFree[v] = true;
        }
    }
    for (int p = 0; p <= lastStatic; ++p) {
        const int v = FreeStaticList[p];
        if (v >= NO_OF_MOBILE && v < NO_OF_RECORDS) {
            listedFree[v] = true;
        }
    }

    size_t offset = OBJECTS_ADDRESS;
    for (int index = 0; index < NO_OF_RECORDS; ++index) {
        const bool mobile = index < NO_OF_MOBILE;
        const size_t size = mobile ? MOBILE_RECORD_SIZE : STATIC_RECORD_SIZE;
        // Made in a local copy and written out whole; a free record's bytes are zeros.
        MobileBytes m{};
        uint8_t* bytes = m.data();
        if (!listedFree[index] && index < static_cast<int>(objInfo.size())) {
            const ObjectLoaderInfo& rec = objInfo[index];
            Put(bytes,
                Place(rec.item_id, 0, 9) | Place(rec.flags, 9, 3) | Place(rec.enchantment, 12, 1) |
                    Place(rec.doordir, 13, 1) | Place(rec.invis, 14, 1) | Place(rec.is_quant, 15, 1),
                2);
            Put(bytes + 2,
                Place(rec.zpos, 0, 7) | Place(rec.heading, 7, 3) | Place(rec.ypos, 10, 3) | Place(rec.xpos, 13, 3), 2);
            Put(bytes + 4, Place(rec.quality, 0, 6) | Place(rec.next, 6, 10), 2);
            Put(bytes + 6, Place(rec.owner, 0, 6) | Place(rec.link, 6, 10), 2);
            if (mobile) {
                WriteMobile(rec, m, kMobileFieldIndices);
            }
        }
        if (mobile) {
            std::memcpy(block.data() + offset, bytes, MOBILE_RECORD_SIZE);
        } else {
            std::memcpy(block.data() + offset, bytes, STATIC_RECORD_SIZE);
        }
        offset += size;
    }

    for (int p = 0; p <= lastMobile; ++p) {
        Put(block.data() + FREE_MOBILE_ADDRESS + 2 * p, FreeMobileList[p], 2);
    }
    for (int p = 0; p <= lastStatic; ++p) {
        Put(block.data() + FREE_STATIC_ADDRESS + 2 * p, FreeStaticList[p], 2);
    }
    Put(block.data() + FREE_MOBILE_COUNT_ADDRESS, lastMobile, 2);
    Put(block.data() + FREE_STATIC_COUNT_ADDRESS, lastStatic, 2);
}

void ObjectLoader::RebuildFreeLists() {
    FreeMobileList.fill(0);
    FreeStaticList.fill(0);
    int mobile = 0;
    int statics = 0;
    const int size = static_cast<int>(objInfo.size());
    for (int i = 2; i < size; ++i) {
        ObjectLoaderInfo& rec = objInfo[i];
        if (rec.isInUse()) {
            continue;
        }
        if (i < NO_OF_MOBILE) {
            if (mobile < FREE_MOBILE_LIST_SIZE) {
                rec.instance.reset();
                FreeMobileList[mobile++] = i;
            }
        } else if (statics < FREE_STATIC_LIST_SIZE) {
            rec.instance.reset();
            FreeStaticList[statics++] = i;
        }
    }
    NoOfFreeMobile = std::max(mobile - 1, 0);
    NoOfFreeStatic = std::max(statics - 1, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Records

std::deque<ObjectLoaderInfo>& ObjectLoader::DetachedRecords() {
    static std::deque<ObjectLoaderInfo> records;
    return records;
}

namespace {
const bool registered = engine::Statics::Register([] { ObjectLoader::DetachedRecords().clear(); });
} // namespace

ObjectLoaderInfo* ObjectLoader::newObject(int item_id, int quality, int owner, int link, int startIndex) {
    return newObject(CurrentObjectList(), item_id, quality, owner, link, startIndex);
}

ObjectLoaderInfo* ObjectLoader::newObject(ObjectLoader* objList, int item_id, int quality, int owner, int link,
                                          int startIndex) {
    ObjectLoaderInfo* rec = nullptr;
    int slot = 0;
    if (startIndex < 0) {
        rec = &DetachedRecords().emplace_back();
    } else {
        if (!objList || !objList->getFreeSlot(startIndex, slot)) {
            return nullptr;
        }
        rec = &objList->objInfo[slot];
    }
    rec->guid = engine::NewGuid();
    rec->item_id = item_id;
    rec->quality = static_cast<int16_t>(quality);
    rec->owner = static_cast<int16_t>(owner);
    rec->link = link;
    rec->flags = 0;
    rec->next = 0;
    rec->zpos = 0;
    rec->xpos = 0;
    rec->ypos = 0;
    rec->invis = 0;
    rec->doordir = 0;
    rec->is_quant = 0;
    rec->enchantment = 0;
    rec->ObjectTileX = TileMap::ObjectStorageTile;
    rec->ObjectTileY = TileMap::ObjectStorageTile;
    rec->InUseFlag = 1;
    rec->index = slot;
    return rec;
}

bool ObjectLoader::getFreeSlot(int startIndex, int& index) const {
    const int size = static_cast<int>(objInfo.size());
    for (int i = std::max(startIndex, 2); i < size; ++i) {
        if (objInfo[i].InUseFlag == 0) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

ObjectLoaderInfo* ObjectLoader::getObjectInfoAt(int index) {
    ObjectLoader* list = CurrentObjectList();
    return list ? getObjectInfoAt(index, list->objInfo) : nullptr;
}

ObjectLoaderInfo* ObjectLoader::getObjectInfoAt(int index, std::vector<ObjectLoaderInfo>& objList) {
    return index >= 0 && index < static_cast<int>(objList.size()) ? &objList[index] : nullptr;
}

ObjectInteraction* ObjectLoader::getObjectIntAt(int index) {
    ObjectLoaderInfo* rec = getObjectInfoAt(index);
    return rec ? rec->instance.get() : nullptr;
}

engine::SceneObject* ObjectLoader::getGameObjectAt(int index) {
    ObjectInteraction* obj = getObjectIntAt(index);
    return obj ? &obj->sceneObject() : nullptr;
}

int ObjectLoader::GetItemTypeAt(int index) {
    ObjectLoader* list = CurrentObjectList();
    return list ? GetItemTypeAt(index, list->objInfo) : -1;
}

int ObjectLoader::GetItemTypeAt(int index, const std::vector<ObjectLoaderInfo>& objList) {
    return index >= 0 && index < static_cast<int>(objList.size()) ? objList[index].GetItemType() : -1;
}

int ObjectLoader::findObjectByTypeInTile(const std::vector<ObjectLoaderInfo>& objList, int tileX, int tileY,
                                         int itemType) {
    for (const ObjectLoaderInfo& rec : objList) {
        if (rec.isInUse() && rec.ObjectTileX == tileX && rec.ObjectTileY == tileY && rec.GetItemType() == itemType) {
            return rec.index;
        }
    }
    return -1;
}

int ObjectLoader::GetTileIndexNext(int tileX, int tileY) {
    TileMap* map = CurrentTileMap();
    return map && TileMap::ValidTile(tileX, tileY) ? map->Tiles[tileX][tileY].indexObjectList : 0;
}

bool ObjectLoader::isTrap(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return (t >= ObjectInteraction::A_DAMAGE_TRAP && t <= ObjectInteraction::A_TEXT_STRING_TRAP) ||
           t == ObjectInteraction::AN_OSCILLATOR || t == ObjectInteraction::A_CHANGE_FROM_TRAP ||
           t == ObjectInteraction::A_CHANGE_TO_TRAP || t == ObjectInteraction::AN_EXPERIENCE_TRAP ||
           t == ObjectInteraction::A_NULL_TRAP || t == ObjectInteraction::A_JUMP_TRAP ||
           t == ObjectInteraction::A_SKILL_TRAP || t == ObjectInteraction::UNIMPLEMENTED_TRAP ||
           t == ObjectInteraction::A_PROXIMITY_TRAP || t == ObjectInteraction::A_BRIDGE_TRAP;
}

bool ObjectLoader::isTrigger(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return (t >= ObjectInteraction::A_MOVE_TRIGGER && t <= ObjectInteraction::AN_UNLOCK_TRIGGER) ||
           t == ObjectInteraction::A_TIMER_TRIGGER || t == ObjectInteraction::A_SCHEDULED_TRIGGER ||
           t == ObjectInteraction::A_PRESSURE_TRIGGER || t == ObjectInteraction::A_CLOSE_TRIGGER ||
           t == ObjectInteraction::AN_ENTER_TRIGGER || t == ObjectInteraction::A_PROXIMITY_TRAP;
}

bool ObjectLoader::isStatic(const ObjectLoaderInfo& obj) {
    if (isTrap(obj) || isTrigger(obj)) {
        return true;
    }
    const int t = obj.GetItemType();
    return t == ObjectInteraction::DOOR || t == ObjectInteraction::BRIDGE || t == ObjectInteraction::BUTTON ||
           t == ObjectInteraction::SIGN || t == ObjectInteraction::LOCK || t == ObjectInteraction::HIDDENDOOR ||
           t == ObjectInteraction::PORTCULLIS || t == ObjectInteraction::PILLAR || t == ObjectInteraction::TMAP_SOLID ||
           t == ObjectInteraction::TMAP_CLIP || t == ObjectInteraction::FOUNTAIN || t == ObjectInteraction::GRAVE;
}

bool ObjectLoader::isContainer(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return t == ObjectInteraction::CONTAINER || t == ObjectInteraction::CORPSE;
}

bool ObjectLoader::isAlwaysInUse(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return t == ObjectInteraction::LOCK || t == ObjectInteraction::SPELL;
}

// ---------------------------------------------------------------------------------------------------------------
// Names and positions

std::string ObjectLoader::UniqueObjectName(const ObjectLoaderInfo& currObj) {
    // Built by hand into one string of room enough: a level switch names every object, and formatting each name
    // costs more than making it.
    std::string out;
    const int type = currObj.GetItemType();
    if (IsDoorType(type)) {
        out.resize(5 + 2 * 13);
        char* end = std::copy_n("door_", 5, out.data());
        end = PutPadded(end, currObj.ObjectTileX, 3);
        *end++ = '_';
        end = PutPadded(end, currObj.ObjectTileY, 3);
        out.resize(static_cast<size_t>(end - out.data()));
        return out;
    }
    std::string name;
    if (type == ObjectInteraction::NPC_TYPE && currObj.npc_whoami != 0 && StringController::instance) {
        name = StringController::instance->GetString(7, currObj.npc_whoami + 16);
    }
    const std::string& base = name.empty() ? ObjectMasters::CurrentRow(currObj.item_id).desc : name;
    out.resize(base.size() + 5 * 13 + currObj.guid.size());
    char* end = std::copy(base.begin(), base.end(), out.data());
    const int fields[][2] = {
        {currObj.ObjectTileX, 2}, {currObj.ObjectTileY, 2}, {currObj.levelno, 2}, {currObj.index, 4}};
    for (const auto& [value, width] : fields) {
        *end++ = '_';
        end = PutPadded(end, value, width);
    }
    *end++ = '_';
    end = std::copy(currObj.guid.begin(), currObj.guid.end(), end);
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

std::string ObjectLoader::UniqueObjectNameEditor(const ObjectLoaderInfo& currObj) {
    const std::string name =
        StringController::instance ? StringController::instance->GetSimpleObjectNameGK(currObj.item_id) : "";
    return fmt::format("{}_{:04}", name, currObj.index);
}

glm::vec3 ObjectLoader::CalcObjectXYZ(int ObjectIndex, int WallAdjust) {
    TileMap* map = CurrentTileMap();
    ObjectLoader* list = CurrentObjectList();
    if (!map || !list) {
        return {118.8f, 5.0f, 118.8f};
    }
    return CalcObjectXYZ(*map, *list, ObjectIndex, WallAdjust);
}

glm::vec3 ObjectLoader::CalcObjectXYZ(const TileMap& tileMap, const ObjectLoader& objList, int ObjectIndex,
                                      int WallAdjust) {
    if (ObjectIndex < 0 || ObjectIndex >= static_cast<int>(objList.objInfo.size())) {
        return {118.8f, 5.0f, 118.8f};
    }
    const ObjectLoaderInfo& rec = objList.objInfo[ObjectIndex];
    const bool voltan = _RES == GAME_VOLTAN;
    const float C = static_cast<float>(tileMap.CEILING_HEIGHT);
    const float D = voltan ? 256.0f : 128.0f;
    const float S = voltan ? 0.46875f : 120.0f / 7.0f;
    const int tx = rec.ObjectTileX;
    const int ty = rec.ObjectTileY;

    float h = static_cast<float>(rec.zpos) / D * C * 15.0f;
    float x = static_cast<float>(tx) * 120.0f + S * static_cast<float>(rec.xpos);
    float z = static_cast<float>(ty) * 120.0f + S * static_cast<float>(rec.ypos);

    // Off the map (tile 99 and anything else outside it) the tile's shape has no say.
    if (TileMap::ValidTile(tx, ty)) {
        const TileInfo& tile = tileMap.Tiles[tx][ty];
        if (!voltan) {
            switch (tile.tileType) {
            case TileMap::TILE_SLOPE_N:
                h += static_cast<float>(rec.ypos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_S:
                h += static_cast<float>(8 - rec.ypos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_E:
                h += static_cast<float>(rec.xpos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_W:
                h += static_cast<float>(8 - rec.xpos) * 3.2f;
                break;
            default:
                break;
            }
        }
        const float floorLevel = static_cast<float>(tile.floorHeight) * 4.0f / D * C * 15.0f;
        const int type = rec.GetItemType();
        if (IsDoorType(type)) {
            const int bridge = findObjectByTypeInTile(objList.objInfo, tx, ty, ObjectInteraction::BRIDGE);
            h = bridge >= 0 ? CalcObjectXYZ(tileMap, objList, bridge, 0).y * 100.0f : floorLevel;
            switch (rec.heading) {
            case 0:
                x = static_cast<float>(tx) * 120.0f + 20.0f;
                break;
            case 2:
                z = static_cast<float>(ty) * 120.0f + 100.0f;
                break;
            case 4:
                x = static_cast<float>(tx) * 120.0f + 100.0f;
                break;
            case 6:
                z = static_cast<float>(ty) * 120.0f + 20.0f;
                break;
            default:
                break;
            }
            if (rec.xpos == 7) {
                x -= 2.0f;
            } else if (rec.xpos == 0) {
                x += 2.0f;
            }
            if (rec.ypos == 7) {
                z -= 2.0f;
            } else if (rec.ypos == 0) {
                z += 2.0f;
            }
        } else if (type == ObjectInteraction::BUTTON || type == ObjectInteraction::SIGN) {
            if (rec.xpos == 7) {
                x -= 1.5f;
            } else if (rec.xpos == 0) {
                x += 1.5f;
            }
            if (rec.ypos == 7) {
                z -= 1.5f;
            } else if (rec.ypos == 0) {
                z += 1.5f;
            }
            if (rec.zpos == 127) {
                h -= 25.0f;
            }
        } else if (type == ObjectInteraction::TMAP_SOLID || type == ObjectInteraction::TMAP_CLIP) {
            if (rec.heading == 0 || rec.heading == 4) {
                x = static_cast<float>(tx) * 120.0f + 60.0f;
                if (rec.ypos == 7) {
                    z -= 1.0f;
                } else if (rec.ypos == 0) {
                    z += 1.0f;
                }
            } else if (rec.heading == 2 || rec.heading == 6) {
                z = static_cast<float>(ty) * 120.0f + 60.0f;
                if (rec.xpos == 7) {
                    x -= 1.0f;
                } else if (rec.xpos == 0) {
                    x += 1.0f;
                }
            }
        } else if (type == ObjectInteraction::A_MOVE_TRIGGER) {
            if (tile.tileType != TileMap::TILE_SOLID && !tile.TerrainChange && rec.zpos < tile.floorHeight * 4) {
                h = floorLevel;
            }
        } else if (WallAdjust == 1) {
            if (!voltan) {
                if (rec.xpos == 0) {
                    x += 4.0f;
                } else if (rec.xpos == 7) {
                    x -= 4.0f;
                }
                if (rec.ypos == 7) {
                    z -= 4.0f;
                } else if (rec.ypos == 0) {
                    z += 4.0f;
                }
            } else {
                if (rec.xpos == 0) {
                    x += 4.0f;
                } else if (rec.xpos == 128) {
                    x -= 4.0f;
                }
                if (rec.ypos == 128) {
                    z -= 3.0f;
                } else if (rec.ypos == 0) {
                    z += 4.0f;
                }
            }
        }
    }
    return {x / 100.0f, h / 100.0f, z / 100.0f};
}

// ---------------------------------------------------------------------------------------------------------------
// Scene objects and bindings

void ObjectLoader::RenderObjectList(ObjectLoader& instance, TileMap* tilemap, engine::SceneObject* parent) {
    GameWorldController::LoadingObjects = true;
    if (parent) {
        // A copy: destroying detaches children from the list being walked.
        const engine::Transform::ChildList children = parent->transform().children();
        for (engine::Transform* child : children) {
            engine::Destroy(child->sceneObject());
        }
    }
    for (size_t i = 0; i < instance.objInfo.size(); ++i) {
        ObjectLoaderInfo& rec = instance.objInfo[i];
        if (rec.InUseFlag != 1) {
            continue;
        }
        const glm::vec3 position =
            tilemap ? CalcObjectXYZ(*tilemap, instance, static_cast<int>(i), 1) : glm::vec3(118.8f, 5.0f, 118.8f);
        rec.instance = LevelServices::CreateNewObject(tilemap, rec, instance.objInfo, parent, position);
    }
    LinkObjectListWands(instance);
    LinkObjectListPotions(instance);
    GameWorldController::LoadingObjects = false;
}

void ObjectLoader::LinkObjectListWands(ObjectLoader& objLoader) {
    auto& list = objLoader.objInfo;
    const int size = static_cast<int>(list.size());
    for (int i = 1; i < size; ++i) {
        ObjectLoaderInfo& wand = list[i];
        if (!wand.instance || wand.link <= 0 || wand.link >= size) {
            continue;
        }
        ObjectLoaderInfo& spell = list[wand.link];
        if (spell.GetItemType() == ObjectInteraction::SPELL && spell.instance) {
            LevelServices::BindWand(wand, spell);
        }
    }
}

void ObjectLoader::LinkObjectListPotions(ObjectLoader& objLoader) {
    auto& list = objLoader.objInfo;
    const int size = static_cast<int>(list.size());
    for (int i = 1; i < size; ++i) {
        ObjectLoaderInfo& potion = list[i];
        if (!potion.instance || potion.link <= 0 || potion.link >= size) {
            continue;
        }
        ObjectLoaderInfo& linked = list[potion.link];
        const int type = linked.GetItemType();
        if ((type == ObjectInteraction::SPELL || type == ObjectInteraction::A_DAMAGE_TRAP) && linked.instance) {
            LevelServices::BindPotion(potion, linked);
        }
    }
}

} // namespace Hollowmark

namespace Hollowmark {

void ObjectLoader::CopyDataToList(ObjectInteraction& objInt, ObjectLoaderInfo& info) {
    info.item_id = objInt.item_id;
    info.flags = objInt.flags;
    info.enchantment = objInt.enchantment;
    info.doordir = objInt.doordir;
    info.invis = objInt.invis;
    info.is_quant = objInt.isquant;
    info.zpos = objInt.zpos;
    info.heading = objInt.heading;
    info.xpos = objInt.xpos;
    info.ypos = objInt.ypos;
    info.quality = objInt.quality;
    info.next = objInt.next;
    info.owner = objInt.owner;
    info.link = objInt.link;
    info.ObjectTileX = objInt.ObjectTileX;
    info.ObjectTileY = objInt.ObjectTileY;
    if (info.index < NO_OF_MOBILE) {
        info.npc_hp = objInt.npc_hp;
        info.ProjectileHeadingMinor = objInt.ProjectileHeadingMinor;
        info.ProjectileHeadingMajor = objInt.ProjectileHeadingMajor;
        info.MobileUnk_0xA = objInt.MobileUnk_0xA;
        info.npc_goal = objInt.npc_goal;
        info.npc_gtarg = objInt.npc_gtarg;
        info.MobileUnk_0xB_12_F = objInt.MobileUnk_0xB_12_F;
        info.npc_level = objInt.npc_level;
        info.MobileUnk_0xD_4_FF = objInt.MobileUnk_0xD_4_FF;
        info.MobileUnk_0xD_12_1 = objInt.MobileUnk_0xD_12_1;
        info.npc_talkedto = objInt.npc_talkedto;
        info.npc_attitude = objInt.npc_attitude;
        info.MobileUnk_0xF_0_3F = objInt.MobileUnk_0xF_0_3F;
        info.npc_height = objInt.npc_height;
        info.MobileUnk_0xF_C_F = objInt.MobileUnk_0xF_C_F;
        info.MobileUnk_0x11 = objInt.MobileUnk_0x11;
        info.ProjectileSourceID = objInt.ProjectileSourceID;
        info.MobileUnk_0x13 = objInt.MobileUnk_0x13;
        info.Projectile_Speed = objInt.Projectile_Speed;
        info.Projectile_Pitch = objInt.Projectile_Pitch;
        info.Projectile_Sign = objInt.Projectile_Sign;
        info.npc_voidanim = objInt.npc_voidanim;
        info.MobileUnk_0x15_4_1F = objInt.MobileUnk_0x15_4_1F;
        info.MobileUnk_0x16_0_F = objInt.MobileUnk_0x16_0_F;
        info.npc_yhome = objInt.npc_yhome;
        info.npc_xhome = objInt.npc_xhome;
        info.npc_heading = objInt.npc_heading;
        info.MobileUnk_0x18_5_7 = objInt.MobileUnk_0x18_5_7;
        info.npc_hunger = objInt.npc_hunger;
        info.MobileUnk_0x19_6_3 = objInt.MobileUnk_0x19_6_3;
        info.npc_whoami = objInt.npc_whoami;
        info.npc_health = objInt.npc_health;
        info.npc_arms = objInt.npc_arms;
        info.npc_power = objInt.npc_power;
        info.npc_name = objInt.npc_name;
    }
    info.instance = &objInt;
    objInt.objectloaderinfo = &info;
}

int ObjectLoader::AssignObjectToList(ObjectInteraction& objInt) {
    ObjectLoader* list = CurrentObjectList();
    if (!list) {
        engine::Log("Unable to assign object to list " + objInt.sceneObject().name());
        return -1;
    }
    // Handing an object over twice (a container and then its contents, say) must not leave a second live record.
    ObjectLoaderInfo* own = objInt.objectloaderinfo;
    int slot = -1;
    if (own && own->parentList == list && own->InUseFlag == 1 && own->instance.get() == &objInt) {
        slot = own->index;
    } else {
        const bool creature = objInt.GetComponent<NPC>() != nullptr;
        if (!list->getFreeSlot(creature ? 1 : 256, slot)) {
            engine::Log("Unable to assign object to list " + objInt.sceneObject().name());
            return -1;
        }
    }
    ObjectLoaderInfo& info = list->objInfo[static_cast<size_t>(slot)];
    info.index = slot;
    info.InUseFlag = 1;
    info.parentList = list;
    objInt.objectloaderinfo = &info;
    if (const Container* cn = objInt.GetComponent<Container>()) {
        ObjectInteraction* previous = nullptr;
        objInt.link = 0;
        for (const auto& item : cn->items) {
            ObjectInteraction* o = item.get();
            if (!o) {
                continue;
            }
            const int index = AssignObjectToList(*o);
            if (index < 0) {
                continue;
            }
            if (previous) {
                previous->next = index;
                previous->objectloaderinfo->next = index;
            } else {
                objInt.link = index;
            }
            o->next = 0;
            o->objectloaderinfo->next = 0;
            previous = o;
        }
    }
    CopyDataToList(objInt, info);
    return slot;
}

} // namespace Hollowmark
