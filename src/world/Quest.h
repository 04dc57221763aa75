#pragma once

#include "core/GKEBase.h"

#include <vector>

namespace Hollowmark {

// The quest state's variables as the HUD reads them; the per-game sizing at the start of play is not done yet.
class Quest : public GKEBase {
public:
    static inline Quest* instance = nullptr;

    std::vector<int> QuestVariables = std::vector<int>(256);

    // 0 for an index outside the array.
    int GetQuestVariable(int index) const {
        return index >= 0 && static_cast<size_t>(index) < QuestVariables.size()
                   ? QuestVariables[static_cast<size_t>(index)]
                   : 0;
    }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

} // namespace Hollowmark
