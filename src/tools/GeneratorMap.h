#pragma once

#include "tools/GeneratorClasses.h"

namespace Hollowmark {

// One cell of a generator grid.
class GeneratorMap : public GeneratorClasses {
public:
    int RoomMap = 0;       // room number written by room placement; 0 = no room
    int TileLayoutMap = 0; // Region::SOLID or Region::OPEN; any non-zero value counts as open
    int FloorHeight = 0;   // in the tile map's height units
};

} // namespace Hollowmark
