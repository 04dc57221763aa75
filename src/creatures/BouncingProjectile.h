#pragma once

#include "creatures/MagicProjectile.h"

namespace Hollowmark {

// A fireball that flies back the way it came at every contact instead of being destroyed.
class BouncingProjectile : public MagicProjectile {
public:
    // In place of the base start: its own fireball set, layer, collider and body.
    void Start() override;
    // Reflects instead of destroying.
    void DestroyProjectile() override;
    // Flies on with the major heading reversed.
    void reflectprojectile();
};

} // namespace Hollowmark
