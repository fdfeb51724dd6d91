#pragma once
// ---------------------------------------------------------------------------
// Routine: a timed routine written as a C++20 coroutine.
//
//   Engine::Routine Blink() {
//       co_await Engine::WaitSeconds(0.5f);   // game time
//       co_await Engine::WaitFrame();         // the next frame
//       co_await Engine::WaitUntil([&] { return ready; });
//       co_await Engine::WaitUntilInStep([&] { return scored; }); // play's state
//       co_await Other();                     // runs another routine to its end
//   }
//   StartRoutine(Blink());
//
// A component starts routines; they run synchronously up to their first wait
// and then resume in the routine phase of the frame in which their wait is
// over (end-of-frame waits in the end-of-frame phase), except game-time
// waits and WaitUntilInStep: those end in the first fixed step that reaches
// them (or in which the condition holds, checked at the end of every step),
// so what they start happens on the same step at every frame rate. They stop, without
// resuming again, when their object becomes inactive or is destroyed.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/SharedSizeClassPool.h"
#include "engine/portable/Coroutine.h"

namespace Engine {

class RoutineScheduler;

// Where the frames of timed routines live. Every routine start needs a coroutine frame, and
// gameplay starts routines all match long (a tile darkening as it breaks, a kart blinking after a
// fall), so frames are recycled by size class and a warm routine start allocates nothing. Classes
// of 64 bytes up to 2 KiB cover the routines the game writes: their frames hold the locals that
// live across a wait, usually a few dozen bytes to a few hundred; larger ones go to the heap.
using RoutineFramePool = SharedSizeClassPool<64, 32>;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, Frame, EndOfFrame, Until, StepUntil };
    Kind kind = Kind::None;
    double deadline = 0.0;           // Seconds: game time; Realtime: real time
    std::uint64_t setInFrame = 0;    // Frame/Until: resume no earlier than the next frame
    std::function<bool()> predicate; // Until, StepUntil
};

// One started routine as the scheduler tracks it.
struct RoutineTask {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    const class Clock* clock = nullptr;
    Coro::coroutine_handle<> leaf; // innermost running routine of the chain
    RoutineWait wait;
    bool finished = false;
};

class Routine {
public:
    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        Coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        Coro::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a recycling pool: routines start all match long, and a warm start
        // should not cost a heap allocation.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    // Awaiting a routine from another runs it as a nested routine of the same task.
    bool await_ready() const noexcept { return Done(); }
    template <class P>
    Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<P> caller) noexcept {
        _handle.promise().parent = caller;
        _handle.promise().task = caller.promise().task;
        _handle.promise().task->leaf = _handle;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Waits that a routine can await; each records itself on the routine's task. Every wait
// suspends, and resumes with nothing.
struct SuspendingWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Game time: stretched by the time scale, stopped by the pause.
struct WaitSeconds : SuspendingWait {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
};

// Real time: goes on through the pause.
struct WaitRealtime : SuspendingWait {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
};

struct WaitFrame : SuspendingWait {
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
};

struct WaitEndOfFrame : SuspendingWait {
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const;
};

struct WaitUntil : SuspendingWait {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h);
};

// Waits for a condition on what play decides (a lesson done, a kart fallen): checked at the end of
// every fixed step, never in a frame, so the routine goes on at the same step at every frame rate.
struct WaitUntilInStep : SuspendingWait {
    std::function<bool()> predicate;
    explicit WaitUntilInStep(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Coro::coroutine_handle<Routine::promise_type> h);
};

} // namespace Engine
