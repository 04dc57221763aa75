#pragma once

#include "creatures/SpellProp_Fireball.h"

namespace Hollowmark {

// Sheet lightning: 1 or 2 scattered electric bolts that splash.
class SpellProp_SheetLightning : public SpellProp_Fireball {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
