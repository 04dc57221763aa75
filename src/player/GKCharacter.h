#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

class PlayerInventory;

// The player. Grows with the player's own subsystem; the base classes only need the instance and inventory.
class GKCharacter : public GKEBase {
public:
    static GKCharacter* Instance;

    PlayerInventory* playerInventory = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
