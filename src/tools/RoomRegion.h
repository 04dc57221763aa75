#pragma once

#include "tools/Region.h"

namespace Hollowmark {

// A walled rectangle: solid outer ring, open floor at the region's height. It places its sub-regions twice.
class RoomRegion : public Region {
public:
    RoomRegion(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions, Region* Parent);

    void Generate(int NoOfSubRegions) override;
    std::string RegionType() const override;
};

} // namespace Hollowmark
