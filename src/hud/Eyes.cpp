/*
 * Shows one of four picture sequences for a creature's remaining health. SetTargetFrame picks the
 * row, Update steps through its five columns and draws on each step, and a repeating timer puts
 * row 0 back. Start has to load the pictures first.
 */
#include "hud/Eyes.h"

#include "core/GRLoader.h"
#include "hud/HudArt.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

Eyes::Eyes() = default;
Eyes::~Eyes() = default;

void Eyes::Start() {
    EyesGr = std::make_unique<GRLoader>(GRLoader::EYES_GR);
    if (!output) {
        output = GetComponent<engine::ui::Image>();
    }
    ShowPicture(output, Picture(EyesGr.get(), ImgSequences[0][0]));
}

// This only picks the row: 30 of 60 gives 0.5 and so row 2. The picture itself changes at Update's
// next frame step.
void Eyes::SetTargetFrame(short currHealth, short maxHealth) {
    const float ratio = maxHealth > 0 ? static_cast<float>(currHealth) / static_cast<float>(maxHealth) : 0.0f;
    TargetSequence = ratio <= 0.15f ? 3 : ratio <= 0.6f ? 2 : 1;
}

void Eyes::Update() {
    GuiBase::Update();
    const float dt = engine::Time::deltaTime;
    currentTime += dt;
    if (currentTime > frameRate) {
        targetFrame = targetFrame >= 4 ? 0 : targetFrame + 1;
        currentTime = 0.0f;
    }
    resetTimer += dt;
    if (resetTimer > resetAtTime) {
        resetTimer = 0.0f;
        TargetSequence = 0;
    }
    if (currentFrame != targetFrame) {
        ShowPicture(
            output,
            Picture(EyesGr.get(), ImgSequences[static_cast<size_t>(TargetSequence)][static_cast<size_t>(targetFrame)]));
        currentFrame = targetFrame;
    }
}

} // namespace Hollowmark
