/*
 * Sets the current and previous animation alike, so the animator starts without a pending change.
 */
#include "hud/HudAnimation.h"

#include "cutscenes/CutsAnimator.h"

namespace Hollowmark {

void HudAnimation::Start() {
    if (anim) {
        anim->SetAnimation = "Anim_Base";
        anim->PrevAnimation = "Anim_Base";
    }
}

} // namespace Hollowmark
