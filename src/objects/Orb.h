#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The magic orb: on GK1's level index 6 it holds the player's mana at zero until the orb rock smashes it. Its
// linked look and use triggers fire in both games.
class Orb : public object_base {
public:
    void Start() override;
    bool LookAt() override;
    bool use() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
};

} // namespace Hollowmark
