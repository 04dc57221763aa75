#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player flies at flySpeed; a levitation that runs out leaves the player falling slowly.
class SpellEffectLevitate : public SpellEffect {
public:
    float flySpeed = 1.0f;

    void ApplyEffect() override;
    void CancelEffect() override;
    virtual void LevitateUpdate();
    void Update() override { LevitateUpdate(); }

protected:
    void Undo() override;
};

} // namespace Hollowmark
