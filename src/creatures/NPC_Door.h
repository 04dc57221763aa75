#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// A talking object that only carries a conversation: no animation, sounds or navigation.
class NPC_Door : public NPC {
public:
    void Start() override {}
    void Update() override {}
};

} // namespace Hollowmark
