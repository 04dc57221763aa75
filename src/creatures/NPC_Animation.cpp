/*
 * Advances a creature's sprite along one row of its animation table. Play picks the row and shows
 * its first frame, Update counts time and asks for the next one, and both go through Show, whose
 * false result stands for the end of the row: a looping row then starts over, while a constant one
 * keeps the last sprite shown.
 */
#include "creatures/NPC_Animation.h"

#include "core/CritterAnimInfo.h"
#include "player/GKCharacter.h"

#include "engine/core/Time.h"
#include "engine/render/Renderers.h"

namespace Hollowmark {

bool NPC_Animation::Frozen() const {
    const GKCharacter* player = GKCharacter::Instance;
    return FreezeAnimFrame || (player && player->isTimeFrozen);
}

bool NPC_Animation::Show(int row, int position) {
    if (!critAnim || row < 0 || row >= CritterAnimInfo::NoOfAnims || position < 0 ||
        position >= CritterAnimInfo::kFramesPerAnim) {
        return false;
    }
    const int sprite = critAnim->animIndices[static_cast<size_t>(row)][static_cast<size_t>(position)];
    if (sprite == -1) {
        return false;
    }
    engine::SpriteRenderer* renderer = output.get();
    if (renderer && sprite >= 0 && sprite < static_cast<int>(critAnim->animSprites.size())) {
        renderer->sprite = critAnim->animSprites[static_cast<size_t>(sprite)];
    }
    // A missing renderer or a sprite number past the list still counts as a frame, so the position
    // goes on; a -1 entry ends the row.
    return true;
}

// A change of row shows the new row's first frame at once and goes on from its second.
void NPC_Animation::Play(int anim, bool isConstant) {
    if (anim != AnimationIndex) {
        ConstantAnim = isConstant;
        animationCounter = 0.0f;
        AnimationPos = 1;
        Show(anim, 0);
    }
    if (Frozen()) {
        AnimationPos = 0;
    }
    AnimationIndex = anim;
}

void NPC_Animation::Update() {
    animationCounter += engine::Time::deltaTime;
    if (animationCounter < frameRate) {
        return;
    }
    animationCounter = 0.0f;
    if (AnimationPos <= 7 && !Show(AnimationIndex, AnimationPos) && !ConstantAnim) {
        AnimationPos = 0;
    }
    AnimationPos = Frozen() ? 0 : AnimationPos + 1;
    if (!ConstantAnim && AnimationPos >= 7) {
        AnimationPos = 0;
    }
}

} // namespace Hollowmark
