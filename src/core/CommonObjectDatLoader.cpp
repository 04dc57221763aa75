/*
 * Reads the object table from COMOBJ.DAT into properties, one fixed-size record per item, when the
 * loader is constructed. The constructor hands the file's bytes to Read, which unpacks the bit
 * fields and then corrects a few items according to the game. Read can be called again with other
 * bytes and replaces the earlier table.
 */
#include "core/CommonObjectDatLoader.h"

#include "core/GameModel.h"

#include "engine/core/Log.h"

namespace Hollowmark {

CommonObjectDatLoader::CommonObjectDatLoader() {
    Path = GameModel::CurrentModel().BasePath + "DATA" + sep + "COMOBJ.DAT";
    std::vector<uint8_t> bytes;
    if (ReadStreamFile(Path, bytes)) {
        Read(bytes, _RES);
    }
}

void CommonObjectDatLoader::Read(std::span<const uint8_t> data, const std::string& game) {
    // Clearing first means that data too short for its header leaves an empty table and DataLoaded
    // false, not the results of an earlier call.
    properties.clear();
    DataLoaded = false;
    if (data.size() < kHeaderSize) {
        if (!data.empty()) {
            engine::Logf("COMOBJ.DAT: the file ends at 0x{:X}, inside its header; no properties", data.size());
        }
        return;
    }
    // The division drops a partial last record, so the loop reads whole records only.
    const size_t count = (data.size() - kHeaderSize) / kRecordSize;
    if ((data.size() - kHeaderSize) % kRecordSize != 0) {
        engine::Logf("COMOBJ.DAT: the file ends at 0x{:X}, inside record {} at 0x{:X}; that record is not read",
                     data.size(), count, kHeaderSize + count * kRecordSize);
    }
    properties.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const int64_t at = kHeaderSize + static_cast<int64_t>(i) * kRecordSize;
        auto& p = properties[i];
        p.height = ReadByte(data, at);
        const int sizeMass = ReadWord(data, at + 1);
        // The word packs three fields: 0x01AB gives radius 3, animFlag 1 and mass 0x1A = 26.
        p.radius = sizeMass & 7;
        p.animFlag = (sizeMass >> 3) & 1;
        p.mass = sizeMass >> 4;
        const int flags = ReadByte(data, at + 3);
        p.Flag0 = flags & 1;
        p.Flag1 = (flags >> 1) & 1;
        p.Flag2 = (flags >> 2) & 1;
        p.FlagMagicObject = (flags >> 3) & 1;
        p.FlagDecalObject = (flags >> 4) & 1;
        p.FlagCanBePickedUp = (flags >> 5) & 1;
        p.Flag6 = (flags >> 6) & 1;
        p.FlagisContainer = (flags >> 7) & 1;
        p.Value = ReadWord(data, at + 4);
        p.QualityClass = (ReadByte(data, at + 6) >> 2) & 3;
        p.CanBelongTo = (ReadByte(data, at + 7) >> 7) & 1;
        const int quality = ReadByte(data, at + 10);
        p.QualityType = quality & 0x0F;
        p.LookAt = (quality >> 3) & 1;
    }
    // The games' own tables are wrong for these items; the fixes need the table to reach item 302.
    if (properties.size() > 302) {
        // These writes have to follow the loop, which would otherwise overwrite them. The other
        // indices are below 302, so the single size test covers them too.
        properties[302].FlagCanBePickedUp = 0;
        if (game == GAME_GK2) {
            properties[290].FlagCanBePickedUp = 0;
        } else {
            properties[279].FlagCanBePickedUp = 0;
            properties[172].CanBelongTo = 0;
        }
    }
    // Data holding just the header also gets here, with an empty table.
    DataLoaded = true;
}

} // namespace Hollowmark
