/*
 * Checks when routines run: at once up to their first suspension, then in the frame their wait
 * ends. The tests start small coroutines on a component of a bare scene, step a known number of
 * frames and compare what the coroutines wrote. Results travel through pointers to locals of the
 * test, so those locals have to stay valid for as long as the routine can still resume.
 */
#include "SceneTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ms {
namespace {

// Has no callbacks of its own; the tests need it as the owner on which they call StartRoutine.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
};

// The next wait begins in the frame that was just recorded, so one late resume would shift the
// later entries as well.
Routine WaitThenMark(Scene* scene, std::vector<uint64_t>* frames, double seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitSeconds{seconds};
        frames->push_back(scene->FrameCount());
    }
}

TEST(Routine, WaitResumesOnTheRightFrameAndChainsExactly) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    std::vector<uint64_t> frames;
    c.StartRoutine(WaitThenMark(s.scene.get(), &frames, 0.15, 3));
    // Sixty frames run well past frame 27, so a surplus resume would show up as a fourth entry.
    s.Step(60);
    // 0.15 s is 9 frames of 1/60 s; chained waits add up without drift.
    EXPECT_EQ(frames, (std::vector<uint64_t>{9, 18, 27}));
}

Routine MarkAround(std::vector<std::string>* log) {
    log->push_back("before");
    co_await WaitNextFrame{};
    log->push_back("after");
}

TEST(Routine, StartedRoutineRunsAtOnceToItsFirstSuspension) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    std::vector<std::string> log;
    auto h = c.StartRoutine(MarkAround(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(h.IsRunning());
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(h.IsRunning());
}

Routine Child(std::vector<std::string>* log, double wait) {
    log->push_back("child start");
    // With a wait of 0 the child ends without suspending, and the parent carries on inside the
    // StartRoutine call.
    if (wait > 0)
        co_await WaitSeconds{wait};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log, double wait) {
    log->push_back("parent start");
    co_await Child(log, wait);
    log->push_back("parent end");
}

TEST(Routine, AwaitingAChildContinuesWhenItEnds) {
    struct Case {
        double wait;
        size_t logAfterStart;
    };
    // Wait 0 logs all four entries before the first step. Wait 0.1 stops after "parent start" and
    // "child start"; the 10 frames below cover the 6 that it lasts.
    for (Case k : {Case{0, 4}, Case{0.1, 2}}) {
        test::BareScene s;
        auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
        std::vector<std::string> log;
        c.StartRoutine(Parent(&log, k.wait));
        EXPECT_EQ(log.size(), k.logAfterStart) << "wait " << k.wait;
        s.Step(10);
        EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    }
}

Routine Nested(int depth, int* leaves) {
    if (depth == 0) {
        ++*leaves;
        co_return;
    }
    co_await Nested(depth - 1, leaves);
}

TEST(Routine, LongChainOfImmediateChildrenDoesNotGrowTheStack) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    int leaves = 0;
    // Depth 200000 makes 200001 nested coroutines, of which just the innermost raises leaves. They
    // start and finish within this call, so recursing on the native stack, on the way down or back
    // up, could overflow it.
    auto h = c.StartRoutine(Nested(200000, &leaves));
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(h.IsRunning());
}

Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitNextFrame{};
    }
}

TEST(Routine, OwnerDestroyedNeverResumes) {
    test::BareScene s;
    auto& o = s.scene->CreateObject("o");
    auto& c = o.AddComponent<Recorder>();
    int ticks = 0;
    auto h = c.StartRoutine(Forever(&ticks));
    s.Step(3);
    // One tick comes from StartRoutine itself and three from the steps.
    EXPECT_EQ(ticks, 4);
    s.scene->Destroy(&o);
    s.Step(); // the routine still runs in this frame; the object goes at its end
    const int atDestroy = ticks;
    s.Step(5);
    EXPECT_EQ(ticks, atDestroy);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, StopByHandle) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    int ticks = 0;
    auto h = c.StartRoutine(Forever(&ticks));
    s.Step(2);
    h.Stop();
    s.Step(5);
    // One tick at the start plus two steps; the five frames after Stop add none.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.IsRunning());
}

Routine WaitFor(RoutineHandle other, Scene* scene, uint64_t* resumedAt) {
    co_await WaitRoutine{other};
    *resumedAt = scene->FrameCount();
}

TEST(Routine, WaitForAnotherRoutineResumesInTheFrameItEnds) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    std::vector<uint64_t> frames;
    auto first = c.StartRoutine(WaitThenMark(s.scene.get(), &frames, 0.15, 1));
    uint64_t resumedAt = 0;
    c.StartRoutine(WaitFor(first, s.scene.get(), &resumedAt));
    s.Step(20);
    // The first routine ends on frame 9 (0.15 s times 60), and the waiter must run in that same
    // frame, not on frame 10.
    EXPECT_EQ(resumedAt, 9u);
}

Routine EndOfFrameMark(std::vector<std::string>* log) {
    co_await WaitEndOfFrame{};
    log->push_back("end of frame");
}

TEST(Routine, EndOfFrameRunsAfterRender) {
    test::BareScene s;
    std::vector<std::string> log;
    s.scene->SetRenderCallback([&] { log.push_back("render"); });
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    c.StartRoutine(EndOfFrameMark(&log));
    // The routine is already suspended here, so this one frame has to produce both entries.
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"render", "end of frame"}));
}

TEST(Routine, ResumeOrderFollowsSchedulingOrder) {
    test::BareScene s;
    auto& c = s.scene->CreateObject("o").AddComponent<Recorder>();
    std::vector<std::string> log;
    // Log and name are parameters, not captures: parameters are copied into the coroutine's frame,
    // while captures would stay in the lambda object, which would then have to outlive the
    // routine.
    auto mark = [](std::vector<std::string>* l, std::string name) -> Routine {
        co_await WaitSeconds{0.1};
        l->push_back(name);
    };
    c.StartRoutine(mark(&log, "a"));
    c.StartRoutine(mark(&log, "b"));
    c.StartRoutine(mark(&log, "c"));
    // The three equal waits fall due in the same frame, so just the order of starting can decide
    // the order of the log.
    s.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace ms
