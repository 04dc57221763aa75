#include "tools/RoomRegion.h"

namespace Hollowmark {

RoomRegion::RoomRegion(int index, int RegionLayer, int x, int y, int width, int height, int NoOfSubRegions,
                       Region* Parent) {
    Construct(index, RegionLayer, x, y, width, height, NoOfSubRegions, Parent);
}

std::string RoomRegion::RegionType() const {
    return "Room";
}

void RoomRegion::Generate(int NoOfSubRegions) {
    for (int x = 0; x < Map.Columns(); ++x) {
        for (int y = 0; y < Map.Rows(); ++y) {
            const bool ring = x == 0 || y == 0 || x == MapWidth() || y == MapHeight();
            Map(x, y).TileLayoutMap = ring ? SOLID : OPEN;
        }
    }
    // The construction places the sub-regions again after this, avoiding the rooms of this pass.
    BuildSubRegions(NoOfSubRegions);
}

} // namespace Hollowmark
