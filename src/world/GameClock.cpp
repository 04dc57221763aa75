/*
 * Counts play time in seconds, minutes of the day and days, and drives the player's periodic
 * changes from it. Update feeds frame time to Tick, which adds a second when clockRate is reached,
 * runs HalfMinuteUpdate twice a minute and ClockTick once. The static calls go through the shared
 * instance, which Start sets and OnDestroy clears; without one, the readings are 0, and Advance
 * and setGKTime do nothing.
 */
#include "world/GameClock.h"

#include "conversation/ConversationVM.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Hollowmark {

GameClock* GameClock::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { GameClock::instance = nullptr; });
} // namespace

int GameClock::second() {
    return instance ? instance->_second : 0;
}
int GameClock::day() {
    return instance ? instance->_day : 0;
}
int GameClock::game_min() {
    return instance ? instance->_minute : 0;
}
int GameClock::hour() {
    return game_min() / 60;
}
int GameClock::minute() {
    return game_min() % 60;
}

// One call passes an hour as 60 whole minutes, each with the two half-minute updates and the
// ClockTick that Tick would give it. _second is left alone, so 10:15:20 becomes 11:15:20.
void GameClock::Advance() {
    if (!instance) {
        return;
    }
    for (int i = 0; i < 60; ++i) {
        instance->HalfMinuteUpdate();
        instance->HalfMinuteUpdate();
        instance->ClockTick();
        instance->AddGameTimeVals(60);
    }
}

// Inverse of getGKTime: 90061 gives day 1, minute 61 and second 1, and (1 * 1440 + 61) * 60 + 1 is
// 90061 again. No player update runs for the time skipped.
void GameClock::setGKTime(int64_t timevalue) {
    if (!instance) {
        return;
    }
    instance->_day = static_cast<int>(timevalue / 86400);
    instance->_minute = static_cast<int>((timevalue / 60) % 1440);
    instance->_second = static_cast<int>(timevalue % 60);
}

int64_t GameClock::getGKTime() {
    if (!instance) {
        return 0;
    }
    return (static_cast<int64_t>(instance->_day) * 1440 + instance->_minute) * 60 + instance->_second;
}

int GameClock::ConvertNow() {
    engine::Log("Convert no you should never use!");
    return 0;
}
int GameClock::Convert(int, int, int) {
    engine::Log("Convert no you should never use!");
    return 0;
}
int GameClock::AddNow(int iDay, int iHour, int iMinute) {
    ConvertNow();
    Convert(iDay, iHour, iMinute);
    return 0;
}
int GameClock::DiffNow(int iDay, int iHour, int iMinute) {
    ConvertNow();
    Convert(iDay, iHour, iMinute);
    return 0;
}

void GameClock::Start() {
    instance = this;
}

void GameClock::OnDestroy() {
    // Another clock may have taken over instance; its pointer must survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameClock::Update() {
    const GameWorldController* world = GameWorldController::instance;
    if ((world && world->AtMainMenu) || ConversationVM::InConversation) {
        return;
    }
    Tick(engine::Time::deltaTime);
}

void GameClock::Tick(float frameSeconds) {
    clockTime += frameSeconds;
    if (clockTime < clockRate) {
        return;
    }
    ++_second;
    AddGameTimeVals(1);
    clockTime = 0.0f; // the part of the frame beyond the rate is dropped
    // True at 30 and at 60, since _second has not been wrapped yet.
    if (_second % 30 == 0) {
        HalfMinuteUpdate();
    }
    if (_second >= 60) {
        ClockTick();
        _second = 0;
    }
}

void GameClock::AddGameTimeVals(int seconds) {
    int carry = seconds;
    for (int& digit : gametimevals) {
        const int sum = digit + carry;
        digit = sum % 255;
        carry = sum / 255;
        if (carry == 0) {
            break;
        }
    }
}

void GameClock::HalfMinuteUpdate() {
    if (GKCharacter* player = GKCharacter::Instance) {
        player->PoisonUpdate();
        player->Intoxication = std::max(0, player->Intoxication - 3);
    }
}

void GameClock::ClockTick() {
    ++_minute;
    if (GKCharacter* player = GKCharacter::Instance) {
        player->RegenMana();
        player->UpdateHungerAndFatigue();
    }
    // Minute 1439 is the last of a day; the tick after it becomes minute 0 of the next.
    if (_minute >= 1440) {
        _minute = 0;
        ++_day;
    }
}

} // namespace Hollowmark
