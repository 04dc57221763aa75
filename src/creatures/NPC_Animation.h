#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Hollowmark {

class CritterAnimInfo;

// Steps a creature's sprite through one row of its kind's animation table, a frame every 0.2 s, while enabled
// (the creature is within waking range of the camera).
class NPC_Animation : public engine::Component {
public:
    static constexpr float frameRate = 0.2f;

    bool FreezeAnimFrame = false;
    int AnimationIndex = 0;
    int AnimationPos = 0;
    float animationCounter = 0.0f;
    const CritterAnimInfo* critAnim = nullptr; // shared by the kind's creatures, owned by the world controller
    engine::Ref<engine::SpriteRenderer> output;
    bool ConstantAnim = false; // true: played once and its last frame held

    void Play(int anim, bool isConstant);
    void Update() override;

private:
    bool Frozen() const;
    // Shows the sprite at (row, position) when there is one; false for the end mark.
    bool Show(int row, int position);
};

} // namespace Hollowmark
