#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Mind effects (fear, confusion, sleep and the like) with their durations.
class SpellProp_Mind : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
