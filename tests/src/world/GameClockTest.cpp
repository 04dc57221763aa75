/*
 * Drives the clock in two ways, by Tick with chosen durations and by whole scene frames, and
 * checks its counters after each. Time gathers until it makes a second, which moves both the
 * calendar counters and the separate base 255 digits. Passing half minutes also lower the player's
 * intoxication, which the tests use to count those updates. The fixture runs a frame of length
 * zero first, so the clock has started but gained no time.
 */
#include "world/GameClock.h"

#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "player/GKCharacter.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

class GameClockTest : public EngineTest {
protected:
    GameClockTest() : clock(Scene().CreateObject("GameClock").AddComponent<GameClock>()) {
        player.Intoxication = 10;
        Frames(1, 0.0f); // the clock's start publishes it
    }
    // Declared before the clock, so the player is created first.
    GKCharacter& player = Scene().CreateObject("Gronk").AddComponent<GKCharacter>();
    GameClock& clock;
};

TEST_F(GameClockTest, gainsASecondWhenTheGatheredTimeReachesTheRateAndDropsTheRest) {
    ASSERT_EQ(GameClock::instance, &clock);
    struct Case {
        float frame;
        int frames;
        int seconds;
    };
    // At one frame per second a second a frame; at 0.4 s frames the third frame passes the second and its
    // extra 0.2 s is dropped, so five frames of 0.4 s give one second, not two.
    const Case cases[] = {{1.0f, 3, 3}, {0.4f, 2, 0}, {0.4f, 3, 1}, {0.4f, 5, 1}, {0.4f, 6, 2}, {1.7f, 2, 2}};
    for (const Case& c : cases) {
        // Gathered time is cleared along with the counters, or a remainder such as 0.8 s would run
        // into the next case.
        clock._second = 0;
        clock.clockTime = 0.0f;
        clock.gametimevals = {};
        for (int i = 0; i < c.frames; ++i) {
            clock.Tick(c.frame);
        }
        EXPECT_EQ(clock._second, c.seconds) << c.frame << " x " << c.frames;
        EXPECT_EQ(clock.gametimevals[0], c.seconds);
    }
}

TEST_F(GameClockTest, standsStillInConversationsAndRunsOnGameFrames) {
    ConversationVM::InConversation = true;
    // 3.5 s pass without counting; the same span outside a conversation gives 3 seconds.
    Frames(35); // frames of 0.1 s
    EXPECT_EQ(clock._second, 0);
    ConversationVM::InConversation = false;
    Frames(35);
    EXPECT_EQ(clock._second, 3);
}

TEST_F(GameClockTest, carriesTheBase255DigitsAndRollsTheDayWithBothUpdatesOnce) {
    // One second before midnight, with two digits full: 254 + 1 wraps to 0 and carries twice, into
    // the third digit.
    clock.gametimevals = {254, 254, 0};
    clock._minute = 1439;
    clock._second = 59;
    clock._day = 4;
    clock.Tick(1.0f);
    EXPECT_EQ(clock.gametimevals, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(clock._day, 5);
    EXPECT_EQ(clock._minute, 0);
    EXPECT_EQ(clock._second, 0);
    // One update takes 3 from the 10 set by the fixture.
    EXPECT_EQ(player.Intoxication, 7) << "one half-minute update";
    clock.gametimevals = {254, 254, 254};
    clock.AddGameTimeVals(1);
    EXPECT_EQ(clock.gametimevals, (std::array<int, 3>{0, 0, 0})) << "the top digit wraps";
}

TEST_F(GameClockTest, advancesAnHourAndSetsAndGivesTheTimeInSeconds) {
    clock._minute = 605;
    EXPECT_EQ(GameClock::hour(), 10);
    EXPECT_EQ(GameClock::minute(), 5);
    clock._second = 12;
    GameClock::Advance();
    // 605 + 60 minutes; the seconds stay as they were.
    EXPECT_EQ(clock._minute, 665);
    EXPECT_EQ(clock._second, 12);
    // 3600 = 14 * 255 + 30, so the digits are 30, 14 and 0.
    EXPECT_EQ(clock.gametimevals, (std::array<int, 3>{3600 % 255, 3600 / 255, 0}));
    EXPECT_EQ(player.Intoxication, 0) << "120 half-minute updates, not below 0";

    // Sets day, minute and second only; the digits keep the hour added above.
    GameClock::setGKTime(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(GameClock::day(), 2);
    EXPECT_EQ(GameClock::game_min(), 3 * 60 + 4);
    EXPECT_EQ(GameClock::second(), 5);
    EXPECT_EQ(GameClock::getGKTime(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(clock.gametimevals, (std::array<int, 3>{3600 % 255, 3600 / 255, 0})) << "not touched";
    EXPECT_EQ(GameClock::AddNow(1, 2, 3), 0);
}
