#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Light of a strength by effect, for 5 ticks.
class SpellProp_Light : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
