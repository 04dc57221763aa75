#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// The two dragons beside the GK1 message scroll: four animation channels (0 left tail, 1 left head, 2 right tail,
// 3 right head) stepping every half second; the tails shake every ten seconds and a head may turn to the scroll
// when it prints. Before the dragons have started a reaction request does nothing.
class Dragons : public GuiBase {
public:
    static constexpr int LeftTailShakeIndex = 0;
    static constexpr int LeftHeadScrollIndex = 1;
    static constexpr int LeftHeadCowerIndex = 2;
    static constexpr int LeftHeadIdleIndex = 3;
    static constexpr int RightTailShakeIndex = 4;
    static constexpr int RightHeadScrollIndex = 5;
    static constexpr int RightHeadCowerIndex = 6;
    static constexpr int RightHeadIdleIndex = 7;

    static Dragons* Instance;

    std::array<std::array<int, 6>, 8> AnimFrames{{
        {14, 15, 16, 17, 16, 15},
        {2, 3, 4, 5, 4, 3},
        {10, 11, 12, 13, 12, 11},
        {1, 1, 1, 1, 1, 1},
        {32, 33, 34, 35, 34, 33},
        {20, 21, 22, 23, 22, 21},
        {28, 29, 30, 31, 30, 29},
        {19, 19, 19, 19, 19, 19},
    }};
    float frameRate = 0.5f;
    std::array<float, 4> counters{};
    std::array<bool, 4> loops{};
    std::array<int, 4> currentFrames{};
    std::array<int, 4> targetFrames{};
    std::array<int, 4> AnimSequencePlaying{};
    std::array<engine::Ref<engine::ui::Image>, 6> targetControls{};
    std::vector<ArtLoader::TexturePtr> Output;

    static void PlaySequence(const std::string& SequenceName);
    void PlayAnimSequence(int AnimSequence, int CounterIndex, bool looping);
    static void MoveScroll();
    void IdleTail();
    // Every picture of the dragon set, with the listed ones drawn onto a common base.
    static std::vector<ArtLoader::TexturePtr> BuildOutput(std::vector<ArtLoader::TexturePtr> pictures);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFrame(int channel);
};

} // namespace Hollowmark
