#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Hollowmark {

// Voltan's "OBJPROP.DAT": mass, hit points, armour and drawing properties of each Voltan object.
class ObjectPropLoader : public Loader {
public:
    struct VoltanCommonObjectProperties {
        int Mass = 0;
        int hp = 0;
        int armour = 0;
        int Render = 0;
        int Unk1 = 0;
        int Unk2 = 0;
        int Unk3 = 0;
        int Offset = 0;
        int Unk5 = 0;
        int Unk6 = 0;
        int Vulner = 0;
        int spevul = 0;
        int defence = 0;
        int flags = 0;
        int ThreeDMod = 0;
        int frames = 0;
    };

    static constexpr int kRecords = 476;
    static constexpr int kRecordSize = 27;
    static constexpr int kFirstRecord = 5099;

    // 476 records once read; empty when the file is missing.
    std::vector<VoltanCommonObjectProperties> properties;

    // Reads "RES/DATA/OBJPROP.DAT" below the game data folder.
    ObjectPropLoader();
    explicit ObjectPropLoader(std::span<const uint8_t> data) { Read(data); }

    void Read(std::span<const uint8_t> data);
};

} // namespace Hollowmark
