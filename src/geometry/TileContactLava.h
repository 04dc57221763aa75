#pragma once

#include "geometry/TileContact.h"

namespace Hollowmark {

// Over lava tiles: every object that touches the lava smokes; what may be lost is burnt.
class TileContactLava : public TileContact {
public:
    static constexpr int SmokeItem = 456;

    void TileContactEvent(ObjectInteraction& obj, glm::vec3 position) override;
};

} // namespace Hollowmark
