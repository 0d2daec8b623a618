#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ms {

class Scheduler;
class Component;
struct RoutineTask;

// A timed sequence written as a C++20 coroutine. Created suspended; the scheduler starts it at once
// (it runs up to its first suspension before StartRoutine returns).
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_handle = o.m_handle;
            o.m_handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle GetHandle() const { return m_handle; }

    // Awaiting a child: the child is pushed on the parent's task and run by the scheduler's loop,
    // never by symmetric transfer, so long chains that finish at once cannot grow the stack.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const {}

private:
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = nullptr;
        }
    }
    Handle m_handle;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* s, uint64_t id) : m_scheduler(s), m_id(id) {}
    bool IsRunning() const;
    void Stop();
    uint64_t Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

private:
    Scheduler* m_scheduler = nullptr;
    uint64_t m_id = 0;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until another started routine has finished (or was stopped).
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other.IsRunning(); }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame in the routine phase.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Like WaitUntil, for a condition only something that happens can make true: a press or a key, or
// another routine's progress. A backend that sleeps while nothing moves need not wake to check it;
// whatever makes it true runs in a frame of its own, and the check follows.
struct WaitUntilEvent {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineTask {
    enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Routine, Until, UntilEvent };
    uint64_t id = 0;
    Component* owner = nullptr;
    Scheduler* scheduler = nullptr;
    Routine root;
    std::vector<Routine::Handle> stack;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    uint64_t waitFrame = 0;
    uint64_t waitRoutine = 0;
    std::function<bool()> until;
    uint64_t sequence = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class Log;

// Owns every started routine of a scene. Time and frame count come from the scene's clock.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void SetLog(Log* log) { m_log = log; }
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAllFor(const Component* owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;

    // The frame's routine phase: resume every routine whose wait is over, in the order they were scheduled.
    void ResumeReady(double time, uint64_t frame);
    // After the frame is drawn.
    void ResumeEndOfFrame(uint64_t frame);

    double Time() const { return m_time; }
    uint64_t Frame() const { return m_frame; }
    void SetClock(double time, uint64_t frame) {
        m_time = time;
        m_frame = frame;
        m_wake = -1;
    }
    // Earliest pending timed wake-up, for a backend that sleeps while idle; negative when none. It
    // includes the wake-ups asked for this frame.
    double NextDeadline() const;
    // A component that times something in its update (a blink, a prompt's delay) asks for a frame by
    // then, each frame it is timing; the request lasts until the next frame starts.
    void WakeBy(double time) {
        if (m_wake < 0 || time < m_wake)
            m_wake = time;
    }
    // Whether a routine needs the next frame to run (a routine waiting for an event only when the event
    // has happened).
    bool HasFrameWaiters() const;
    size_t RunningCount() const;

    // Used by the awaitables.
    void SetWait(RoutineTask* task, RoutineTask::WaitKind kind);
    uint64_t NextSequence() { return ++m_sequence; }

private:
    void Step(RoutineTask* task);
    void Finish(RoutineTask* task);
    bool Ready(const RoutineTask& t, double time, uint64_t frame) const;
    void Collect();

    RoutineTask* Lookup(uint64_t id) const;

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::unordered_map<uint64_t, RoutineTask*> m_byId;
    // Unfinished routines by owner, so stopping a component's routines costs nothing when it has none:
    // a scene of many objects is torn down without a look through every routine for each of them.
    std::unordered_map<const Component*, size_t> m_unfinishedByOwner;
    uint64_t m_nextId = 0;
    uint64_t m_sequence = 0;
    double m_time = 0;
    double m_wake = -1;
    uint64_t m_frame = 0;
    int m_depth = 0;
    size_t m_finishedWaiting = 0; // finished tasks not yet collected
    Log* m_log = nullptr;
};

} // namespace ms
