#pragma once

namespace engine {

// The renderer's quality level, 0 (lowest) to 3 (best): how textures with mip levels are minified. 0 samples the
// picture alone (nearest or bilinear, by the texture's filter), 1 the nearest mip level, 2 blends between levels
// (trilinear), 3 adds anisotropic filtering where the device offers it. The device reads it at every draw.
class QualitySettings {
public:
    static constexpr int kLevels = 4;

    static int GetQualityLevel() { return level_; }
    // A level outside 0 to 3 is clamped. Every change shows from the next draw, so applyExpensiveChanges changes
    // nothing.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

private:
    static inline int level_ = kLevels - 1;
};

} // namespace engine
