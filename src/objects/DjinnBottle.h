#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// The djinn bottle (GK2): breaking it frees the djinn, which binds only at the sigil.
class DjinnBottle : public object_base {
public:
    bool ApplyAttack(int16_t damage) override;
    bool use() override;

    void DjinnKillsPlayer();
    // On level 68 with the player on tiles x 18 to 25, y 49 to 56.
    bool IsAtSigil();
    void BindDjinn();
};

} // namespace Hollowmark
