/*
 * Sets each frame number to -1 at the start, since 0 would name a sprite.
 */
#include "core/CritterAnimInfo.h"

#include "engine/render/Sprite.h"

namespace Hollowmark {

CritterAnimInfo::CritterAnimInfo(int spriteCount) : animSprites(static_cast<size_t>(spriteCount)) {
    for (auto& frames : animIndices) {
        frames.fill(-1);
    }
}

} // namespace Hollowmark
