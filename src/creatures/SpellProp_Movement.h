#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Leap, slow fall, levitation, water walking, flight and speed: durations and speeds by effect.
class SpellProp_Movement : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;

    float Speed = 0.0f;
};

} // namespace Hollowmark
