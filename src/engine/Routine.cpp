/*
 * Runs coroutines as tasks that pause and are resumed by later frame phases. A task keeps a stack
 * of coroutine handles with the innermost on top; awaiting a Routine pushes a child, and Step
 * resumes the top until the stack is empty, a wait is set or the task is stopped. The wait types
 * record on the task what it waits for, and ResumeReady and ResumeEndOfFrame step those whose wait
 * is over, in order of sequence. Ended tasks are first only marked; Collect destroys them when no
 * Step is active.
 */
#include "engine/Routine.h"

#include "engine/Log.h"

#include <algorithm>

namespace ms {

namespace {
// Waits compare against deadlines built from summed frame times; this absorbs the rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// Only pushes the child. Returning true suspends the parent, and since no wait was set, the loop
// in Step goes on to resume the child.
bool Routine::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    m_handle.promise().task = task;
    task->stack.push_back(m_handle);
    return true;
}

bool RoutineHandle::IsRunning() const {
    return m_scheduler && m_scheduler->IsRunning(m_id);
}

void RoutineHandle::Stop() {
    if (m_scheduler)
        m_scheduler->Stop(m_id);
}

bool WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->deadline = t->scheduler->Time() + seconds;
    t->scheduler->SetWait(t, RoutineTask::WaitKind::Seconds);
    return true;
}

bool WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->scheduler->SetWait(t, RoutineTask::WaitKind::NextFrame);
    return true;
}

bool WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->scheduler->SetWait(t, RoutineTask::WaitKind::EndOfFrame);
    return true;
}

bool WaitRoutine::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    // Holds an id, not a pointer: once the other task is destroyed its lookup fails, which counts
    // as ended and releases this one.
    t->waitRoutine = other.Id();
    t->scheduler->SetWait(t, RoutineTask::WaitKind::Routine);
    return true;
}

bool WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->until = condition;
    t->scheduler->SetWait(t, RoutineTask::WaitKind::Until);
    return true;
}

bool WaitUntilEvent::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->until = condition;
    t->scheduler->SetWait(t, RoutineTask::WaitKind::UntilEvent);
    return true;
}

Scheduler::~Scheduler() {
    StopAll();
}

void Scheduler::SetWait(RoutineTask* task, RoutineTask::WaitKind kind) {
    task->wait = kind;
    // Ready compares this with the current frame, so even a wait of zero seconds lasts until a
    // later frame.
    task->waitFrame = m_frame;
    task->sequence = NextSequence();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid())
        return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++m_nextId;
    task->owner = owner;
    task->scheduler = this;
    task->sequence = NextSequence();
    Routine::Handle h = routine.GetHandle();
    // Must be set before the first resume, because the wait types find the task through the
    // promise.
    h.promise().task = task.get();
    task->stack.push_back(h);
    task->root = std::move(routine);
    RoutineTask* raw = task.get();
    m_byId[raw->id] = raw;
    ++m_unfinishedByOwner[owner];
    m_tasks.push_back(std::move(task));
    // Made before Step, which runs the routine up to its first wait: one that never waits may be
    // finished and destroyed by the time Step returns.
    RoutineHandle handle(this, raw->id);
    Step(raw);
    return handle;
}

void Scheduler::Step(RoutineTask* task) {
    task->running = true;
    task->wait = RoutineTask::WaitKind::None;
    // Steps nest when a running routine starts another. Only the outermost may collect, as the
    // outer routines are still on the call stack.
    ++m_depth;
    while (!task->stack.empty() && !task->stopped) {
        Routine::Handle top = task->stack.back();
        top.resume();
        // An exception ends the whole task, not just the coroutine that threw: a parent awaiting
        // it is not resumed and cannot catch it.
        if (top.promise().exception) {
            std::exception_ptr ex = top.promise().exception;
            top.promise().exception = nullptr;
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                if (m_log)
                    m_log->Write(std::string("Routine failed: ") + e.what());
            } catch (...) {
                if (m_log)
                    m_log->Write("Routine failed");
            }
            task->stopped = true;
            break;
        }
        if (top.done()) {
            task->stack.pop_back();
            continue; // resume the parent at once
        }
        if (task->wait != RoutineTask::WaitKind::None)
            break; // waiting on time or a frame boundary
        // Otherwise a child was pushed; the loop runs it.
    }
    --m_depth;
    task->running = false;
    if (task->stack.empty() || task->stopped)
        Finish(task);
    if (m_depth == 0)
        Collect();
}

void Scheduler::Finish(RoutineTask* task) {
    // StopAll may pass a task that has already finished, so this keeps it from being counted
    // twice.
    if (!task->finished) {
        ++m_finishedWaiting;
        if (auto it = m_unfinishedByOwner.find(task->owner);
            it != m_unfinishedByOwner.end() && --it->second == 0)
            m_unfinishedByOwner.erase(it);
    }
    task->finished = true;
    task->stack.clear();
    task->wait = RoutineTask::WaitKind::None;
}

void Scheduler::Collect() {
    if (m_finishedWaiting == 0)
        return;
    // Cleared before the scan, so that tasks finished by destructors further down are counted for
    // the next collection.
    m_finishedWaiting = 0;
    // Frames are destroyed outside any running step; destruction may run user destructors.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : m_tasks)
        if (t && t->finished) {
            if (t->running) {
                ++m_finishedWaiting; // still unwinding; collected next time
                continue;
            }
            m_byId.erase(t->id);
            dead.push_back(std::move(t));
        }
    // The list and m_byId are put in order before any task is destroyed, so a destructor that
    // calls back into the scheduler finds no dead entries.
    m_tasks.erase(std::remove(m_tasks.begin(), m_tasks.end(), nullptr), m_tasks.end());
    dead.clear();
}

void Scheduler::Stop(uint64_t id) {
    if (RoutineTask* t = Lookup(id); t && !t->finished) {
        t->stopped = true;
        // A routine that stops itself is still inside resume(), so it is only marked; Step
        // finishes it once it suspends.
        if (!t->running)
            Finish(t);
    }
    if (m_depth == 0)
        Collect();
}

void Scheduler::StopAllFor(const Component* owner) {
    // The count kept for each owner spares a scan of the list when it has nothing unfinished.
    if (m_unfinishedByOwner.count(owner) == 0)
        return;
    for (auto& t : m_tasks) {
        if (t && t->owner == owner && !t->finished) {
            t->stopped = true;
            if (!t->running)
                Finish(t.get());
        }
    }
    if (m_depth == 0)
        Collect();
}

void Scheduler::StopAll() {
    for (auto& t : m_tasks)
        if (t) {
            t->stopped = true;
            if (!t->running)
                Finish(t.get());
        }
    if (m_depth == 0)
        Collect();
}

RoutineTask* Scheduler::Lookup(uint64_t id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

bool Scheduler::IsRunning(uint64_t id) const {
    const RoutineTask* t = id == 0 ? nullptr : Lookup(id);
    // A routine told to stop counts as ended at once, even while its code is still on the call
    // stack.
    return t && !t->finished && !t->stopped;
}

bool Scheduler::Ready(const RoutineTask& t, double time, uint64_t frame) const {
    if (t.finished || t.stopped || t.running)
        return false;
    switch (t.wait) {
    case RoutineTask::WaitKind::Seconds:
        // With a deadline of 1.0, a summed time of 0.9999995 is already enough.
        return frame > t.waitFrame && time + kTimeEpsilon >= t.deadline;
    case RoutineTask::WaitKind::NextFrame:
        return frame > t.waitFrame;
    case RoutineTask::WaitKind::Routine:
        // No frame test here, so a waiter can go on in the same frame in which the other routine
        // ends.
        return !IsRunning(t.waitRoutine);
    case RoutineTask::WaitKind::Until:
    case RoutineTask::WaitKind::UntilEvent:
        return frame > t.waitFrame && t.until && t.until();
    // EndOfFrame lands here and is left to ResumeEndOfFrame.
    default:
        return false;
    }
}

void Scheduler::ResumeReady(double time, uint64_t frame) {
    m_time = time;
    m_frame = frame;
    // Routines that a resumed routine releases (by finishing) resume in the same phase.
    for (;;) {
        // Scanned afresh on each pass, as a step may end a routine or make a condition true. Waits
        // for time, a frame or a condition begun in this pass carry the current frame number and
        // stay out.
        std::vector<RoutineTask*> ready;
        for (auto& t : m_tasks)
            if (t && Ready(*t, time, frame))
                ready.push_back(t.get());
        if (ready.empty())
            break;
        std::sort(ready.begin(), ready.end(),
                  [](const RoutineTask* a, const RoutineTask* b) { return a->sequence < b->sequence; });
        // Tasks may be destroyed while we go; look each up by id before stepping.
        std::vector<uint64_t> ids;
        for (auto* t : ready)
            ids.push_back(t->id);
        // An earlier step may have stopped a task or changed its condition, so readiness is tested
        // again just before its turn.
        for (uint64_t id : ids)
            if (RoutineTask* task = Lookup(id); task && Ready(*task, time, frame))
                Step(task);
    }
}

void Scheduler::ResumeEndOfFrame(uint64_t frame) {
    // Unlike in ResumeReady, a wait begun in this same frame counts, and there is a single pass: a
    // routine that waits for the end of the frame again is held until the next call.
    std::vector<uint64_t> ids;
    std::vector<RoutineTask*> ready;
    for (auto& t : m_tasks)
        if (t && !t->finished && !t->stopped && t->wait == RoutineTask::WaitKind::EndOfFrame &&
            t->waitFrame <= frame)
            ready.push_back(t.get());
    std::sort(ready.begin(), ready.end(),
              [](const RoutineTask* a, const RoutineTask* b) { return a->sequence < b->sequence; });
    for (auto* t : ready)
        ids.push_back(t->id);
    for (uint64_t id : ids)
        if (RoutineTask* t = Lookup(id); t && !t->finished && t->wait == RoutineTask::WaitKind::EndOfFrame)
            Step(t);
}

double Scheduler::NextDeadline() const {
    // A negative value means no deadline yet. With m_wake at 5 and tasks due at 7 and 3, the
    // result is 3.
    double best = m_wake;
    for (const auto& t : m_tasks)
        if (t && !t->finished && t->wait == RoutineTask::WaitKind::Seconds)
            if (best < 0 || t->deadline < best)
                best = t->deadline;
    return best;
}

bool Scheduler::HasFrameWaiters() const {
    for (const auto& t : m_tasks) {
        if (!t || t->finished)
            continue;
        // Until needs frames because its condition is polled; UntilEvent counts only when its
        // condition already holds. Seconds falls to the default, since NextDeadline covers it.
        switch (t->wait) {
        case RoutineTask::WaitKind::NextFrame:
        case RoutineTask::WaitKind::EndOfFrame:
        case RoutineTask::WaitKind::Until:
            return true;
        // Another routine ends in a frame that runs anyway; what it waits for counts for itself.
        case RoutineTask::WaitKind::Routine:
            if (!IsRunning(t->waitRoutine))
                return true;
            break;
        case RoutineTask::WaitKind::UntilEvent:
            if (t->until && t->until())
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

size_t Scheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& t : m_tasks)
        if (t && !t->finished)
            ++n;
    return n;
}

} // namespace ms
