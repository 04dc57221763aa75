#pragma once

#include "creatures/SpellEffect.h"

#include "engine/render/GreyLevelView.h"
#include "engine/scene/Ref.h"

namespace Hollowmark {

// The view turns to the tones of a random game palette, a new one at every tick.
class SpellEffectHallucination : public SpellEffect {
public:
    engine::Ref<engine::GreyLevelView> gs;

    void ApplyEffect() override;
    void EffectOverTime() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
