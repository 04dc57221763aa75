#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Hollowmark {

// "COMOBJ.DAT": the properties every item id shares (size, mass, flags, value, quality), with the games' fixed
// corrections applied after reading.
class CommonObjectDatLoader : public Loader {
public:
    struct CommonObjectProperties {
        int height = 0;
        int radius = 0;
        int animFlag = 0;
        int mass = 0;
        int Flag0 = 0;
        int Flag1 = 0;
        int Flag2 = 0;
        int FlagMagicObject = 0;
        int FlagDecalObject = 0;
        int FlagCanBePickedUp = 0;
        int Flag6 = 0;
        int FlagisContainer = 0;
        int Value = 0;
        int QualityClass = 0;
        int CanBelongTo = 0;
        int type = 0;
        int scaleValue = 0;
        int unk2 = 0;
        int QualityType = 0;
        int LookAt = 0;
    };

    static constexpr int kRecordSize = 11;
    static constexpr int kHeaderSize = 2;

    // One per item id the file holds; empty when the file is missing.
    std::vector<CommonObjectProperties> properties;

    // Reads "DATA/COMOBJ.DAT" below the game data folder, for the running game's corrections.
    CommonObjectDatLoader();
    CommonObjectDatLoader(std::span<const uint8_t> data, const std::string& game) { Read(data, game); }

    void Read(std::span<const uint8_t> data, const std::string& game);

    // The properties of item id `item_id`, null outside the table.
    const CommonObjectProperties* At(int item_id) const {
        return item_id >= 0 && item_id < static_cast<int>(properties.size()) ? &properties[static_cast<size_t>(item_id)]
                                                                             : nullptr;
    }
};

} // namespace Hollowmark
