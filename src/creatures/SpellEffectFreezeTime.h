#pragma once

#include "creatures/SpellEffect.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Hollowmark {

// Time stands still for everyone but the player.
class SpellEffectFreezeTime : public SpellEffect {
public:
    engine::Ref<engine::Component> anim; // not used by the effect
    int64_t Key = 0;
    bool isNPC = false;

    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
