#pragma once

#include "core/GKEBase.h"

#include <array>
#include <cstdint>

namespace Hollowmark {

// Game time: day, minute of the day and second, plus the elapsed seconds as three base-255 digits that the
// player file stores. It runs the player's half-minute and minute updates, and stands still at the title menu
// and during conversations.
class GameClock : public GKEBase {
public:
    static GameClock* instance;

    int _day = 0;
    int _minute = 0;                   // 0 to 1439
    int _second = 0;                   // 0 to 59
    std::array<int, 3> gametimevals{}; // lowest digit first, each 0 to 254
    int game_time = 0;                 // as the player file holds it; conversations read it
    float clockTime = 0.0f;            // real seconds gathered toward the next game second
    float clockRate = 1.0f;            // real seconds per game second

    static int second();
    static int day();
    static int game_min();
    static int hour();
    static int minute();
    // One game hour at once (sleep).
    static void Advance();
    static void setGKTime(int64_t timevalue);
    static int64_t getGKTime();
    static int ConvertNow();
    static int Convert(int iDay, int iHour, int iMinute);
    static int AddNow(int iDay, int iHour, int iMinute);
    static int DiffNow(int iDay, int iHour, int iMinute);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Adds `seconds` to the base-255 digits with carry; the top digit wraps to 0.
    void AddGameTimeVals(int seconds);
    // Gathers one frame of `frameSeconds` of real time.
    void Tick(float frameSeconds);

private:
    void HalfMinuteUpdate();
    void ClockTick();
};

} // namespace Hollowmark
