/*
 * Keeps started coroutines and delayed calls in two lists and walks them in passes, resuming or
 * calling what is due. A wait travels from the awaiter, which fills in the task's wait record, to
 * the pass that reads it, and on to Resume, which clears it and continues the innermost routine of
 * the chain. Stopping, finishing and cancelling set flags, because a pass indexes into lists that
 * may grow under it; Sweep later removes what is flagged and recycles the task records. _inPhase,
 * _running and _sweeping decide when that removal has to be put off.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

namespace Engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

std::uint64_t RoutineScheduler::Start(const void* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    Entry entry;
    entry.task = TakeTask();
    entry.task->id = _nextId++;
    entry.task->owner = owner;
    entry.task->clock = &_clock;
    entry.task->leaf = routine._handle;
    // The promise keeps a raw pointer to the task record. The record stays put on the heap while
    // its Entry moves about in the vector.
    routine._handle.promise().task = entry.task.get();
    entry.root = std::move(routine);
    // Copied out because the first Resume may grow or reorder _entries; the entry is then found
    // again by this id.
    const std::uint64_t id = entry.task->id;
    _entries.push_back(std::move(entry));
    Resume(_entries.back());
    // The routine may have ended, or stopped itself, before its first wait.
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.task->id == id; });
    if (it == _entries.end()) return 0;
    if (it->task->finished || it->stopRequested) {
        // A pass in progress relies on its indexes, so the entry is only flagged then and the
        // sweep after the pass removes it.
        if (!_inPhase) {
            _entries.erase(it);
        } else {
            it->stopRequested = true;
            _needsSweep = true;
        }
        return 0;
    }
    return id;
}

// The wait is cleared before resuming, since the next co_await writes into the same record.
// Nothing may use entry after resume(): the routine can start others, and a growing _entries
// leaves the reference dangling. Restoring the previous _running keeps an outer routine marked as
// running when it starts another one.
void RoutineScheduler::Resume(Entry& entry) {
    RoutineScheduler* previous = _running;
    _running = this;
    entry.task->wait.kind = RoutineWait::Kind::None;
    entry.task->wait.predicate = nullptr;
    entry.task->leaf.resume();
    _running = previous;
}

// Deadlines already have a small margin taken off: a one-second wait begun at fixed time 3 has the
// deadline 3.999999 and is over once the clock reads 4. A WaitUntil predicate is first asked in
// the next frame, and an empty one never comes due.
bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    const RoutineWait& w = task.wait;
    switch (w.kind) {
    case RoutineWait::Kind::Seconds: return _clock.FixedTime() >= w.deadline;
    case RoutineWait::Kind::Realtime: return _clock.RealTime() >= w.deadline;
    case RoutineWait::Kind::Frame: return _clock.FrameCount() > w.setInFrame;
    case RoutineWait::Kind::Until: return _clock.FrameCount() > w.setInFrame && w.predicate && w.predicate();
    default: return false;
    }
}

void RoutineScheduler::RunDue() { RunPass(false); }

void RoutineScheduler::RunDueInStep() { RunPass(true); }

void RoutineScheduler::RunPass(bool timedOnly) {
    _inPhase = true;
    // Routines started during this phase wait for the next pass.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = _entries[i];
        if (e.stopRequested || e.task->finished) continue;
        if (timedOnly && e.task->wait.kind != RoutineWait::Kind::Seconds) continue;
        if (!IsDue(*e.task)) continue;
        Resume(_entries[i]); // may push new entries: index, not reference, afterwards
        if (_entries[i].task->finished) {
            _entries[i].stopRequested = true;
            _needsSweep = true;
        }
    }
    RunDueInvokes();
    _inPhase = false;
    Sweep();
}

// Delayed calls in the order they fall due; calls added meanwhile wait for the next pass.
void RoutineScheduler::RunDueInvokes() {
    const std::size_t invokeCount = _invokes.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        if (_invokes[i].cancelled || _clock.FixedTime() < _invokes[i].due) continue;
        // Marked as spent and moved out before the call: fn may itself call Invoke and reallocate
        // _invokes, and PendingInvokeCount must no longer include this one.
        _invokes[i].cancelled = true;
        _needsSweep = true;
        std::function<void()> fn = std::move(_invokes[i].fn);
        fn();
    }
}

void RoutineScheduler::RunEndOfFrame() {
    _inPhase = true;
    // Each index comes up once per call, so a routine that awaits the end of the frame again right
    // after resuming stays suspended until the next call.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.stopRequested || e.task->finished || e.task->wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        Resume(_entries[i]);
        if (_entries[i].task->finished) {
            _entries[i].stopRequested = true;
            _needsSweep = true;
        }
    }
    _inPhase = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (!_needsSweep || _inPhase || _sweeping) return;
    _needsSweep = false;
    _sweeping = true;
    // The ended entries move out first: destroying a frame runs destructors that may start or
    // stop routines, and those must find the list in order.
    std::size_t kept = 0;
    // Compacts in place and keeps the order: with A, B, C and B stopped, B moves to _retired, C
    // moves into slot 1, and the leftover slot 2 is erased.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].stopRequested || _entries[i].task->finished) {
            _retired.push_back(std::move(_entries[i]));
            continue;
        }
        if (kept != i) _entries[kept] = std::move(_entries[i]);
        ++kept;
    }
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
    // Destroying a root frame frees its nested routines too; the task goes back for the next start.
    for (Entry& e : _retired) {
        // The frame goes before its task record, because the promise still points at that record.
        // _retired cannot change during this loop, as a nested Sweep returns at once while
        // _sweeping is set.
        e.root = Routine();
        ReturnTask(std::move(e.task));
    }
    _retired.clear();
    std::erase_if(_invokes, [](const Invocation& c) { return c.cancelled; });
    _sweeping = false;
    if (_needsSweep) Sweep(); // stops asked for by the destructors above
}

std::unique_ptr<RoutineTask> RoutineScheduler::TakeTask() {
    if (_freeTasks.empty()) return std::make_unique<RoutineTask>();
    std::unique_ptr<RoutineTask> task = std::move(_freeTasks.back());
    _freeTasks.pop_back();
    return task;
}

void RoutineScheduler::ReturnTask(std::unique_ptr<RoutineTask> task) {
    *task = RoutineTask{}; // drops a waiting predicate and anything it captured
    _freeTasks.push_back(std::move(task));
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (Entry& e : _entries) {
        if (e.task->id == id) {
            e.stopRequested = true;
            _needsSweep = true;
        }
    }
    // A routine may stop itself; its frame is freed only after it has suspended.
    if (_running != this) Sweep();
}

// Touches routines only; the owner's delayed calls stay until CancelInvokes.
void RoutineScheduler::StopAll(const void* owner) {
    for (Entry& e : _entries) {
        if (e.task->owner == owner) {
            e.stopRequested = true;
            _needsSweep = true;
        }
    }
    if (_running != this) Sweep();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    // Flagged entries remain listed until a sweep, so they are filtered out here to count as gone
    // at once.
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) {
        return e.task->id == id && !e.stopRequested && !e.task->finished;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
        return !e.stopRequested && !e.task->finished;
    }));
}

std::uint64_t RoutineScheduler::Invoke(const void* owner, std::function<void()> fn, float delay) {
    // Routines and delayed calls draw ids from one counter that starts at 1, which leaves 0 free
    // to mean "not running".
    const std::uint64_t id = _nextId++;
    // A delay of 0.5 s asked for at fixed time 2 is due at 2.499999, so rounding in the clock's
    // sum does not cost an extra step.
    _invokes.push_back({id, owner, _clock.FixedTime() + static_cast<double>(delay) - 1e-6, std::move(fn)});
    return id;
}

void RoutineScheduler::CancelInvoke(std::uint64_t id) {
    for (Invocation& c : _invokes) {
        if (c.id == id) c.cancelled = true;
    }
    _needsSweep = true;
    if (_running != this) Sweep();
}

void RoutineScheduler::CancelInvokes(const void* owner) {
    for (Invocation& c : _invokes) {
        if (c.owner == owner) c.cancelled = true;
    }
    _needsSweep = true;
    if (_running != this) Sweep();
}

std::size_t RoutineScheduler::PendingInvokeCount() const {
    return static_cast<std::size_t>(
        std::count_if(_invokes.begin(), _invokes.end(), [](const Invocation& c) { return !c.cancelled; }));
}

void RoutineScheduler::Clear() {
    // Members of an Entry are destroyed in reverse order, so here too each frame goes before its
    // task record. _nextId is not reset, so old ids are not handed out again.
    _entries.clear();
    _invokes.clear();
    _freeTasks.clear();
}

} // namespace Engine
