#pragma once

#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Hollowmark {

// A frightened creature: upset and fleeing from the player. It does not take hold over an ally or confusion effect.
class SpellEffectFear : public SpellEffect {
public:
    int16_t OriginalAttitude = 0;
    int16_t OriginalGtarg = 0;
    int16_t OriginalGoal = 0;
    engine::Ref<NPC> npc;
    bool WasActive = false;

    void ApplyEffect() override;
    void CancelEffect() override;
};

} // namespace Hollowmark
