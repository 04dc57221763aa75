#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Hollowmark {

// The animations of one creature kind: per animation slot its name and up to eight sprite numbers in play order
// (-1 ends the list; a slot the files never fill holds only -1), and the sprites they number.
class CritterAnimInfo {
public:
    static constexpr int NoOfAnims = 44;
    static constexpr int kFramesPerAnim = 8;

    std::array<std::string, NoOfAnims> animName{};
    std::array<std::array<int, kFramesPerAnim>, NoOfAnims> animIndices;
    std::array<std::array<std::string, kFramesPerAnim>, NoOfAnims> animSequence{};
    // 128 sprites for GK0 and GK1, 180 for GK2.
    std::vector<std::shared_ptr<engine::Sprite>> animSprites;

    explicit CritterAnimInfo(int spriteCount);
};

} // namespace Hollowmark
