#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// The set a ward keeps: 15 damage to what steps on it.
class SpellProp_RuneOfWarding : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
    // Tells the player which way the ward that went off lies.
    void onImpact(engine::Transform& tf) override;
};

} // namespace Hollowmark
