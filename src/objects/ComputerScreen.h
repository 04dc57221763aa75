#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowmark {

// Animates a Voltan computer terminal's screen on the scene object that carries it: the materials of
// ScreenToDisplayOn run up and down the screen images "Screen/" + four-digit number, one every animationFrameTime.
class ComputerScreen : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ScreenToDisplayOn;
    int ScreenStart = 0;
    int NoOfFrames = 0;
    bool LoopFrames = false;
    float animationFrameTime = 0.5f;
    float NextFrame = 0.0f;
    float AnimationTime = 0.0f;
    int CurrFrame = 0;
    short Direction = 1;
    std::vector<std::shared_ptr<engine::Material>> myMat;

    // The resource path of screen image `index`: "Screen/" + (index + ScreenStart + 321) in four digits.
    std::string ScreenPath(int index) const;
    void setSprite(int index);

    void Start() override;
    void Update() override;
};

} // namespace Hollowmark
