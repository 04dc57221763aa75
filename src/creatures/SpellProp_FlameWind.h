#pragma once

#include "creatures/SpellProp_Fireball.h"

namespace Hollowmark {

// Flame wind: 2 to 4 scattered fireballs of heavier splash.
class SpellProp_FlameWind : public SpellProp_Fireball {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
