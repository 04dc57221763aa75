#pragma once

#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Hollowmark {

// Poison on a creature (isNPC): DOT hit points at every tick. On the player it only runs out.
class SpellEffectPoison : public SpellEffect {
public:
    int16_t DOT = 0;
    bool isNPC = false;
    engine::Ref<NPC> npc;

    void ApplyEffect() override;
    void EffectOverTime() override;
    void CancelEffect() override;
    void Update() override;
};

} // namespace Hollowmark
