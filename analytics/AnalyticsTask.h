#pragma once
// ---------------------------------------------------------------------------
// AnalyticsTask: the outcome of an asynchronous analytics operation, as its
// waiters see it — still running, completed (with a boolean result), failed
// (with one or more failures) or cancelled.
//
// A task is a shared handle: copies refer to the same outcome. Continuations
// added with ContinueWith run once, right when the outcome is set (or at
// once if it already is), on the thread that sets it. A routine waits for a
// task with WaitUntil([task] { return task.IsCompleted(); }).
// ---------------------------------------------------------------------------
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace QuillonModules::Analytics {

class AnalyticsTask {
public:
    enum class EStatus { RUNNING, COMPLETED, FAULTED, CANCELED };

    AnalyticsTask();

    EStatus Status() const { return m_state->status; }
    // True once the outcome is set, whichever it is.
    bool IsCompleted() const { return m_state->status != EStatus::RUNNING; }
    bool IsFaulted() const { return m_state->status == EStatus::FAULTED; }
    bool IsCanceled() const { return m_state->status == EStatus::CANCELED; }
    bool Result() const { return m_state->result; }
    const std::vector<std::exception_ptr>& Exceptions() const { return m_state->failures; }

    void ContinueWith(std::function<void(const AnalyticsTask&)> continuation) const;

private:
    friend class TaskCompletionSource;
    struct State {
        EStatus status = EStatus::RUNNING;
        bool result = false;
        std::vector<std::exception_ptr> failures;
        std::vector<std::function<void(const AnalyticsTask&)>> continuations;
    };
    // False when the outcome was already set.
    bool TrySet(EStatus status, bool result, std::vector<std::exception_ptr> failures) const;

    std::shared_ptr<State> m_state;
};

} // namespace QuillonModules::Analytics
