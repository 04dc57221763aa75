#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// Magic light of strength Value around the player; the brightest running light holds.
class SpellEffectLight : public SpellEffect {
public:
    void ApplyEffect() override;
    virtual void LightUpdate();
    void Update() override { LightUpdate(); }

protected:
    void Undo() override;
};

} // namespace Hollowmark
