#pragma once

#include "objects/map_object.h"

namespace Hollowmark {

// A pillar: a map object with a tall thin collider.
class Pillar : public map_object {
public:
    void Start() override;
};

} // namespace Hollowmark
