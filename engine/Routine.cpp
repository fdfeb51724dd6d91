#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace Engine {

namespace {
// Small margin so that a wait of 1 s after sixty frames of 1/60 s is over
// on the sixtieth frame despite rounding in the sum.
constexpr double kTimeEpsilon = 1e-6;

RoutineTask& TaskOf(Coro::coroutine_handle<Routine::promise_type> h) { return *h.promise().task; }
} // namespace

Coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.task->leaf = p.parent;
        return p.parent;
    }
    p.task->finished = true;
    return Coro::noop_coroutine();
}

// The error ends only this routine: final_suspend still follows, so an awaiting parent continues
// as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A timed routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void WaitSeconds::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::Seconds;
    // Counted from the last fixed step and over on the step that reaches it, so the wait ends on the
    // same step at every frame rate (seen from a frame, up to one step sooner than the frame's time).
    t.wait.deadline = t.clock->FixedTime() + static_cast<double>(seconds) - kTimeEpsilon;
}

void WaitRealtime::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::Realtime;
    t.wait.deadline = t.clock->RealTime() + static_cast<double>(seconds) - kTimeEpsilon;
}

void WaitFrame::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::Frame;
    t.wait.setInFrame = t.clock->FrameCount();
}

void WaitEndOfFrame::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::EndOfFrame;
    t.wait.setInFrame = t.clock->FrameCount();
}

void WaitUntil::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::Until;
    t.wait.setInFrame = t.clock->FrameCount();
    t.wait.predicate = std::move(predicate);
}

void WaitUntilInStep::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) {
    RoutineTask& t = TaskOf(h);
    t.wait.kind = RoutineWait::Kind::StepUntil;
    t.wait.predicate = std::move(predicate);
}

} // namespace Engine
