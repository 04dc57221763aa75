/*
 * Checks when component callbacks, coroutines and timers run within a frame, and when they stop.
 * One helper component writes its stages to a shared trace, the other counts steps in routines
 * that wait in different ways. A routine runs up to its first wait inside StartRoutine, so counts
 * can be above zero before any frame has run. Frames are 0.1 s long unless a test gives another
 * length.
 */
#include "EngineTest.h"

#include "engine/core/Time.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Points to the running test's own vector, or is null when nothing is traced; Trace then does
// nothing.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& what) {
    if (gTrace) {
        gTrace->push_back(what);
    }
}

class Staged : public Component {
public:
    void Start() override { Trace("Start"); }
    void Update() override {
        Trace("Update");
        // Start the routine and the timer once, from the first Update. The timer's zero delay lets
        // it fire in that same frame, and its period of 10 s keeps it from firing again within the
        // test.
        if (!started) {
            started = true;
            StartRoutine(Body());
            InvokeRepeating([] { Trace("Timer"); }, 0.0f, 10.0f);
        }
    }
    void LateUpdate() override { Trace("LateUpdate"); }
    Routine Body() {
        Trace("Routine first step");
        co_await NextFrame{};
        Trace("Routine resumed");
    }
    bool started = false;
};

class Waiter : public Component {
public:
    int steps = 0;
    // Counts once before the wait and once after it, so a value of 2 means the wait is over.
    Routine GameWait(float s) {
        ++steps;
        co_await WaitForSeconds{s};
        ++steps;
    }
    Routine RealWait(float s) {
        ++steps;
        co_await WaitForSecondsRealtime{s};
        ++steps;
    }
    // Counts only after its wait, as Parent does, so nothing is counted until the child has
    // finished.
    Routine Child() {
        co_await WaitForSeconds{0.2f};
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        ++steps;
    }
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine StopsTheOthers() {
        co_await NextFrame{};
        // Called from inside a routine that is itself among those stopped. The current step still
        // runs on to its next wait, so the count below happens.
        StopAllRoutines();
        ++steps;
        co_await NextFrame{};
        ++steps; // never reached: it stopped itself too
    }
};
} // namespace

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, frameRunsItsStagesInOrder) {
    std::vector<std::string> trace;
    gTrace = &trace;
    int fixedSteps = 0;
    Engine().fixedStep = [&](float) {
        ++fixedSteps;
        Trace("Fixed");
    };
    Scene().CreateObject("staged").AddComponent<Staged>();
    Frames(2, 0.04f);
    // Tracing ends before the local vector goes away, so that no later callback writes to it.
    gTrace = nullptr;
    // Each frame of 0.04 s runs two fixed steps ahead of Update. Start comes only in the first
    // frame, and in the second the waiting routine resumes between Update and LateUpdate.
    const std::vector<std::string> expected = {
        "Fixed", "Fixed", "Start", "Update", "Routine first step", "Timer", "LateUpdate",
        "Fixed", "Fixed", "Update", "Routine resumed", "LateUpdate"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(fixedSteps, 4);
}

TEST_F(RoutineTest, gameTimeWaitsStopAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    auto& w = Scene().CreateObject("w").AddComponent<Waiter>();
    auto& r = Scene().CreateObject("r").AddComponent<Waiter>();
    w.StartRoutine(w.GameWait(0.5f));
    r.StartRoutine(r.RealWait(0.5f));
    EXPECT_EQ(w.steps, 1) << "the first step runs inside StartRoutine";
    EXPECT_EQ(r.steps, 1);
    Time::timeScale = 0.0f;
    // One second of real time passes but no game time, so just the real-time wait of 0.5 s ends.
    Frames(10);
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(r.steps, 2);
    Time::timeScale = 1.0f;
    // Four frames bring the game time to 0.4 s, short of the 0.5 s wait; the fifth reaches it.
    Frames(4);
    EXPECT_EQ(w.steps, 1);
    Frames(1);
    EXPECT_EQ(w.steps, 2) << "resumes on the first frame whose game time reaches the wait";
}

TEST_F(RoutineTest, awaitingAnotherRoutineRunsItToTheEnd) {
    auto& w = Scene().CreateObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.Parent());
    // The child waits 0.2 s: the first frame covers half of that, the second ends the wait and
    // lets both routines count.
    Frames(1);
    EXPECT_EQ(w.steps, 0);
    Frames(1);
    EXPECT_EQ(w.steps, 2) << "child finished and parent went on in the same frame";
}

TEST_F(RoutineTest, routinesDieWithTheirObjectAndCanBeStopped) {
    auto& obj = Scene().CreateObject("w");
    auto& w = obj.AddComponent<Waiter>();
    w.StartRoutine(w.Forever());
    Frames(2);
    // One step inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(w.steps, 3);
    Destroy(obj);
    Frames(3); // no step may run on the destroyed component

    auto& other = Scene().CreateObject("o").AddComponent<Waiter>();
    const RoutineHandle h = other.StartRoutine(other.Forever());
    other.StopRoutine(h);
    Frames(2);
    // Stopped before any frame, it keeps just the step taken inside StartRoutine.
    EXPECT_EQ(other.steps, 1);
}

TEST_F(RoutineTest, aRoutineCanStopEveryRoutineOfItsComponent) {
    auto& w = Scene().CreateObject("w").AddComponent<Waiter>();
    // Forever is started first so that it takes its step in frame 1 before the other routine stops
    // it.
    w.StartRoutine(w.Forever());
    w.StartRoutine(w.StopsTheOthers());
    Frames(3);
    EXPECT_EQ(w.steps, 1 + 1 + 1); // Forever's first step, its step in frame 1, StopsTheOthers' count
}

TEST_F(RoutineTest, repeatingTimersFireEveryPeriodUntilCancelled) {
    auto& w = Scene().CreateObject("w").AddComponent<Waiter>();
    int calls = 0;
    const TimerHandle t = w.InvokeRepeating([&] { ++calls; }, 0.2f, 0.2f);
    Frames(10); // one second in 0.1 s frames
    // The first call comes after the 0.2 s delay and the others each 0.2 s later: at 0.2, 0.4,
    // 0.6, 0.8 and 1.0 s.
    EXPECT_EQ(calls, 5);
    w.CancelInvoke(t);
    Frames(10);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(w.IsInvoking());
}
