#pragma once

#include "objects/Map.h"

namespace Hollowmark {

class AutoMap;

// Part of a level's map: its first use copies the sectors it covers from a source automap (number quality + 70)
// into the automap of level owner - 1; later uses open that level's map.
//
// Sectors by link bit: bit 0 the centre square (tiles 24 to 40 on both axes); bits 1 to 8 the parts outside it
// by the angle around tile (31, 31), in degrees from +x: 1 [0, 45), 2 [45, 105), 3 [105, 150), 4 [150, 210),
// 5 [210, 255), 6 [245, 320), 7 [320, 360), 8 [315, 360). Sectors 5 and 6, and 7 and 8, overlap. A link of 512 or
// more is the whole map.
class MapPiece : public Map {
public:
    bool use() override;

    // Nothing when either automap is missing.
    void CopyMap(AutoMap* source, AutoMap* target);
    bool TestAngleAgainstBitField(float angle, int bits, int x, int y) const;
    static bool TestAngle(float angle, float start, float arc, int bits, int bit);
};

} // namespace Hollowmark
