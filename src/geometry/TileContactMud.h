#pragma once

#include "geometry/TileContactWater.h"

namespace Hollowmark {

// Over GK2's mud (water tiles showing floor texture 193): water, where basilisk oil also advances a quest.
class TileContactMud : public TileContactWater {
public:
    void TileContactEvent(ObjectInteraction& obj, glm::vec3 position) override;
    // Quest clock 3 goes to 2 and the message shows, once.
    void BasiliskOilOnMud(ObjectInteraction& obj);
};

} // namespace Hollowmark
