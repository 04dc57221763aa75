#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// A wisp: a still figure with a fixed conversation that nothing can hurt or anger.
class NPC_Wisp : public NPC {
public:
    void Start() override { npc_whoami(48); }
    void Update() override {}
    bool ApplyAttack(int16_t) override { return true; }
    bool ApplyAttack(int16_t, engine::SceneObject*) override { return true; }
};

} // namespace Hollowmark
