#pragma once

#include "creatures/SpellProp.h"

#include <array>

namespace Hollowmark {

// Summoning: one of the 58 creature kinds, picked at random.
class SpellProp_SummonMonster : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;

    std::array<int32_t, 58> NPCs{}; // the creature item ids 64 to 121
    int32_t RndNPC = 0;             // the creature picked by init

    SpellProp_SummonMonster();
};

} // namespace Hollowmark
