#pragma once
// ---------------------------------------------------------------------------
// TaskCompletionSource: the producer side of an AnalyticsTask — a one-shot
// completion flag. The Set… forms treat a second completion as a
// programming error (std::logic_error); the TrySet… forms answer false and
// change nothing.
// ---------------------------------------------------------------------------
#include <exception>
#include <vector>

#include "analytics/AnalyticsTask.h"

namespace QuillonModules::Analytics {

class TaskCompletionSource {
public:
    // The awaitable outcome (both spellings give the same task).
    const AnalyticsTask& task() const { return m_task; }
    const AnalyticsTask& Task() const { return m_task; }

    // Completes with the result true.
    void SetCompleted();
    bool TrySetCompleted();
    void SetException(std::exception_ptr failure);
    void SetException(std::vector<std::exception_ptr> failures);
    bool TrySetException(std::exception_ptr failure);
    bool TrySetException(std::vector<std::exception_ptr> failures);
    void SetCanceled();
    bool TrySetCanceled();

private:
    AnalyticsTask m_task;
};

} // namespace QuillonModules::Analytics
