#pragma once

#include "creatures/SpellEffect.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Hollowmark {

// The player's view leaves the body and roams above the level; mana is held back until it returns.
class SpellEffectRoamingSight : public SpellEffect {
public:
    int32_t OldMana = 0;
    glm::vec3 OldPosition{0.0f};

    void ApplyEffect() override;
    void CancelEffect() override;
};

} // namespace Hollowmark
