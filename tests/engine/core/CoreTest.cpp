/*
 * Checks the small core services: random numbers, identifiers, events, stored preferences and the
 * clock. Random, Prefs and Time keep static state, so tests seed or reset it first and tidy up
 * where values would otherwise stay behind. Each test stands alone and needs no scene.
 */
#include "EngineTest.h"

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <regex>
#include <set>

using namespace engine;

TEST(Random, intRangeExcludesMaxFloatRangeIncludesBothAndEmptyRangesGiveMin) {
    // A fixed seed makes the thousand draws the same on each run, so seeing all three values does
    // not depend on luck.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Random::Range(0, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A maximum below the minimum counts as an empty range too.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, aSeedRepeatsTheSequence) {
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Guid, isVersion4Text) {
    // The third group must start with the version digit 4, and the fourth with 8, 9, a or b, which
    // carries the variant bits.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string a = NewGuid();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, NewGuid());
}

TEST(Event, handlersAddedWhileFiringRunFromTheNextInvoke) {
    Event<int> e;
    int sum = 0;
    Event<int>::Token first = e.Add([&](int v) {
        sum += v;
        e.Add([&](int w) { sum += 100 * w; });
    });
    e.Invoke(1);
    EXPECT_EQ(sum, 1);
    // With the first handler gone, only the one it added is left: 1 + 100 * 2 = 201. Had both run,
    // the sum would be 203.
    e.Remove(first);
    e.Invoke(2);
    EXPECT_EQ(sum, 201);
}

TEST(Prefs, valuesSurviveASaveAndAFreshLoad) {
    Prefs::SetInt("rebinds_count", 3);
    Prefs::SetFloat("stick_alpha", 0.5f);
    Prefs::SetString("rebinds", "{\"a\":1}");
    ASSERT_TRUE(Prefs::Save());
    Statics::ResetAll(); // forget the in-memory store, as a new run would
    EXPECT_EQ(Prefs::GetInt("rebinds_count"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("stick_alpha"), 0.5f);
    EXPECT_EQ(Prefs::GetString("rebinds"), "{\"a\":1}");
    EXPECT_FALSE(Prefs::HasKey("missing"));
    Prefs::DeleteKey("rebinds");
    EXPECT_FALSE(Prefs::HasKey("rebinds"));
    // The emptied store is saved as well, so that the values do not stay on disk for a later load.
    Prefs::DeleteAll();
    Prefs::Save();
}

TEST(Time, realDeltaIsClampedAndScaled) {
    Time::Reset();
    Time::timeScale = 0.5f;
    // A frame of 1 s is cut to 0.1 s and then scaled by 0.5 to 0.05 s, while the real time since
    // startup keeps the full second.
    Time::Advance(1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 1.0f);
    EXPECT_EQ(Time::frameCount, 1);
    Time::Reset();
}
