/*
 * Fills a table of fixed-size object records from bytes that the constructor reads and passes to
 * Read. A record that does not fit ends the loop, so DataLoaded is true only when all 476 were
 * read.
 */
#include "core/ObjectPropLoader.h"

#include "core/GameModel.h"

namespace Hollowmark {

ObjectPropLoader::ObjectPropLoader() {
    Path = GameModel::CurrentModel().BasePath + "RES" + sep + "DATA" + sep + "OBJPROP.DAT";
    std::vector<uint8_t> bytes;
    if (ReadStreamFile(Path, bytes)) {
        Read(bytes);
    }
}

void ObjectPropLoader::Read(std::span<const uint8_t> data) {
    // The table gets its full size first, so after a short file the unread records are present and
    // zero.
    properties.assign(kRecords, {});
    WholeRecords whole{data, "OBJPROP.DAT"};
    for (int i = 0; i < kRecords; ++i) {
        // Record 1 starts at 5099 + 27 = 5126. Bytes 16, 17, 19, 24 and 26 of a record are not
        // read.
        const int64_t at = kFirstRecord + static_cast<int64_t>(i) * kRecordSize;
        if (!whole.Has(at, kRecordSize, "object", i)) {
            return;
        }
        auto& p = properties[static_cast<size_t>(i)];
        p.Mass = static_cast<int>(getValAtAddress(data, at, 32));
        p.hp = ReadWord(data, at + 4);
        p.armour = ReadByte(data, at + 6);
        p.Render = ReadByte(data, at + 7);
        p.Unk1 = ReadByte(data, at + 8);
        p.Unk2 = ReadByte(data, at + 9);
        p.Unk3 = ReadByte(data, at + 10);
        p.Offset = ReadByte(data, at + 11);
        p.Unk5 = ReadByte(data, at + 12);
        p.Unk6 = ReadByte(data, at + 13);
        p.Vulner = ReadByte(data, at + 14);
        p.spevul = ReadByte(data, at + 15);
        p.defence = ReadByte(data, at + 18);
        p.flags = ReadWord(data, at + 20);
        p.ThreeDMod = ReadWord(data, at + 22);
        p.frames = ReadByte(data, at + 25);
    }
    DataLoaded = true;
}

} // namespace Hollowmark
