#pragma once

#include "engine/scene/Component.h"

namespace Hollowmark {

// Turns its sprite each frame to look along the player's level view, while the camera is within 8 units.
class Billboard : public engine::Component {
public:
    static constexpr float MaxDistance = 8.0f;

    void Update() override;
};

} // namespace Hollowmark
