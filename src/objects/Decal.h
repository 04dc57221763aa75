#pragma once

#include "objects/object_base.h"

#include <glm/vec2.hpp>

namespace Hollowmark {

// Signs and wall buttons: moved off the wall face they are drawn on, by tile type and heading.
class Decal : public object_base {
public:
    void Start() override;

    // The world offset (x, z) of a decal on a tile of `tileType` at xpos, ypos (0 to 7) facing `heading`.
    static glm::vec2 Offset(int tileType, int xpos, int ypos, int heading);
};

} // namespace Hollowmark
