#pragma once

#include "core/GKEBase.h"

#include <array>

namespace Hollowmark {

// The game clock's time of day as the HUD reads it; it does not run yet (no per-frame step, no bodily updates).
class GameClock : public GKEBase {
public:
    static inline GameClock* instance = nullptr;

    int _day = 0;
    int _minute = 0; // minute of the day, 0 to 1439
    int _second = 0;
    std::array<int, 3> gametimevals{};

    static int day() { return instance ? instance->_day : 0; }
    static int game_min() { return instance ? instance->_minute : 0; }
    static int hour() { return game_min() / 60; }
    static int minute() { return game_min() % 60; }
    static int second() { return instance ? instance->_second : 0; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

} // namespace Hollowmark
