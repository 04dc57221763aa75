#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A carried map opens the automap of the current level.
class Map : public object_base {
public:
    bool LookAt() override;
    bool use() override;
    float GetWeight() override;

    // Play stops and the map panel shows the automap of `levelNo`.
    bool OpenMap(int levelNo);
};

} // namespace Hollowmark
