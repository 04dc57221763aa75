#pragma once

#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Hollowmark {

// A creature made an ally: mellow and following the player. It does not take hold over confusion or fear.
class SpellEffectAlly : public SpellEffect {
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
