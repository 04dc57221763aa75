#pragma once

namespace engine {

// The renderer's quality level, 0 (lowest) to 3 (best). The renderers do not read it yet: what a level changes is
// still to be chosen.
class QualitySettings {
public:
    static constexpr int kLevels = 4;

    static int GetQualityLevel() { return level_; }
    // A level outside 0 to 3 is clamped; applyExpensiveChanges asks for every change at once.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

private:
    static inline int level_ = kLevels - 1;
};

} // namespace engine
