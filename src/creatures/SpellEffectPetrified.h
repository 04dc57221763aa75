#pragma once

#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

namespace Hollowmark {

// A creature turned to stone: it ticks every second, its goal target counting the seconds left.
class SpellEffectPetrified : public SpellEffect {
public:
    engine::Ref<NPC> npc;

    void ApplyEffect() override;
    void EffectOverTime() override;
    void CancelEffect() override;
};

} // namespace Hollowmark
