/*
 * Animates a screen back and forth: Start collects the materials and shows image 0, then Update
 * adds up frame time and, once the interval has passed, has setSprite swap in the neighbouring
 * image. CurrFrame and Direction carry the position from one step to the next.
 */
#include "objects/ComputerScreen.h"

#include "engine/core/Time.h"
#include "engine/render/Renderers.h"
#include "engine/render/TextureResources.h"

#include <fmt/format.h>

namespace Hollowmark {

std::string ComputerScreen::ScreenPath(int index) const {
    return fmt::format("Screen/{:04}", index + ScreenStart + 321);
}

void ComputerScreen::Start() {
    NextFrame = animationFrameTime;
    if (engine::SceneObject* screen = ScreenToDisplayOn.get()) {
        if (const auto* renderer = screen->GetComponent<engine::MeshRenderer>()) {
            myMat = renderer->materials;
        }
    }
    setSprite(0);
}

void ComputerScreen::setSprite(int index) {
    // Screen images are scene resources; a terminal whose image is not there keeps the texture it has.
    const auto image = engine::Resources::Texture(ScreenPath(index));
    if (!image) {
        return;
    }
    for (const auto& material : myMat) {
        material->mainTexture = image;
    }
}

void ComputerScreen::Update() {
    AnimationTime += engine::Time::deltaTime;
    if (AnimationTime < NextFrame) {
        return;
    }
    AnimationTime = 0.0f;
    setSprite(CurrFrame + Direction);
    CurrFrame += Direction;
    // With NoOfFrames 2 the images run 0, 1, 2, 1, 0: the turn comes after index 2 has been shown.
    if (Direction == 1 && CurrFrame >= NoOfFrames) {
        Direction = -1;
    } else if (Direction == -1 && CurrFrame <= 0) {
        Direction = 1;
    }
}

} // namespace Hollowmark
