#pragma once
// ---------------------------------------------------------------------------
// RoutineScheduler: runs the timed routines and delayed calls of one world.
//
// Routines belong to an owner (a component) and are stopped with it; delayed
// calls run once their game-time delay is over and are only cancelled when
// their owner is destroyed (deactivation does not stop them). Once warm, a
// frame in which routines only wait allocates nothing, and neither does
// starting a routine: frames and task records are recycled.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace Engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns its id (0 if it ended at once).
    std::uint64_t Start(const void* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const void* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const;

    // Calls fn after `delay` seconds of game time.
    std::uint64_t Invoke(const void* owner, std::function<void()> fn, float delay);
    void CancelInvoke(std::uint64_t id);
    void CancelInvokes(const void* owner);
    std::size_t PendingInvokeCount() const;

    // Frame phases. Game-time waits and delayed calls count on the fixed steps' clock and end in
    // the fixed step that reaches them (RunDueInStep), so what they start happens on the same step
    // at every frame rate; the frame's pass (RunDue) resumes every other kind of wait.
    void RunDue();
    void RunDueInStep();
    void RunEndOfFrame();
    void Clear();

    const Clock& GetClock() const { return _clock; }
    static RoutineScheduler* Running() { return _running; }

private:
    struct Entry {
        std::unique_ptr<RoutineTask> task;
        Routine root;
        bool stopRequested = false;
    };
    struct Invocation {
        std::uint64_t id;
        const void* owner;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void Resume(Entry& entry);
    void RunDueInvokes();
    // One pass over the routines (those waiting on game seconds only when `timedOnly`), then the
    // delayed calls that are due.
    void RunPass(bool timedOnly);
    bool IsDue(const RoutineTask& task) const;
    void Sweep();
    // Task records are recycled: starting a routine on a warm scheduler allocates nothing.
    std::unique_ptr<RoutineTask> TakeTask();
    void ReturnTask(std::unique_ptr<RoutineTask> task);

    const Clock& _clock;
    std::vector<Entry> _entries;
    std::vector<Invocation> _invokes;
    std::vector<std::unique_ptr<RoutineTask>> _freeTasks;
    std::vector<Entry> _retired; // Sweep's working list, reused
    std::uint64_t _nextId = 1;
    bool _inPhase = false;
    bool _needsSweep = false;
    bool _sweeping = false;
    static inline RoutineScheduler* _running = nullptr;
};

} // namespace Engine
