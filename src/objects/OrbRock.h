#pragma once

#include "objects/object_base.h"

namespace engine {
class Collision;
}

namespace Hollowmark {

// The orb rock: used on the orb, or thrown against it, it destroys the orb and gives the mana back.
class OrbRock : public object_base {
public:
    void OnCollisionEnter(engine::Collision& collision) override;

    static void DestroyOrb(ObjectInteraction& orbToDestroy);
    // Level index 6 of GK1, where the orb holds the mana.
    static bool OnOrbLevel();
};

} // namespace Hollowmark
