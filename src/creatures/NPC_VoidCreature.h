#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// A still figure that plays one fixed animation row and never wakes, moves, fights or dies.
class NPC_VoidCreature : public NPC {
public:
    void Start() override;
    void Update() override {}
    bool LookAt() override;
    // The row of its critter animation table.
    int GetAnimIndex() const;
};

} // namespace Hollowmark
