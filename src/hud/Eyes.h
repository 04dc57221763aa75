#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <array>
#include <memory>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class GRLoader;

// The eyes above the view: how hurt the creature the player last hit is, blinking through a five-frame sequence
// one frame a second; five seconds after each reset boundary they return to the calm sequence.
class Eyes : public GuiBase {
public:
    static constexpr float frameRate = 1.0f;
    static constexpr float resetAtTime = 5.0f;
    static constexpr std::array<std::array<int, 5>, 4> ImgSequences{{
        {0, 0, 0, 0, 0}, // no recent hit
        {1, 2, 3, 2, 1}, // above 60 %
        {4, 5, 6, 5, 4}, // above 15 % up to 60 %
        {7, 8, 9, 8, 7}, // 15 % or less
    }};

    engine::Ref<engine::ui::Image> output;
    int TargetSequence = 0;
    int currentFrame = 0;
    int targetFrame = 0;
    float currentTime = 0.0f;
    float resetTimer = 0.0f;
    std::unique_ptr<GRLoader> EyesGr;

    Eyes();
    ~Eyes() override;

    // A maximum of 0 or less counts as gravely hurt.
    void SetTargetFrame(short currHealth, short maxHealth);

    void Start() override;
    void Update() override;
};

} // namespace Hollowmark
