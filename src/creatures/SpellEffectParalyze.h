#pragma once

#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

namespace Hollowmark {

// The player or (isNPC) a creature cannot move.
class SpellEffectParalyze : public SpellEffect {
public:
    bool isNPC = false;
    engine::Ref<NPC> npc;
    engine::Ref<engine::Component> anim; // not used by the effect

    void ApplyEffect() override;
    void CancelEffect() override;
    void Update() override;
};

} // namespace Hollowmark
