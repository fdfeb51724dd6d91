/*
 * Completes the held task in one of three ways: completed, faulted or canceled. Each TrySet method
 * ends in m_task.TrySet, whose answer tells whether this call was the one that completed it. The
 * Set methods call their TrySet counterpart and pass that answer to Require, which turns false
 * into an exception.
 */
#include "analytics/TaskCompletionSource.h"

#include <stdexcept>

namespace QuillonModules::Analytics {

namespace {
void Require(bool set) {
    if (!set) throw std::logic_error("the task was already completed");
}
} // namespace

bool TaskCompletionSource::TrySetCompleted() { return m_task.TrySet(AnalyticsTask::EStatus::COMPLETED, true, {}); }

void TaskCompletionSource::SetCompleted() { Require(TrySetCompleted()); }

bool TaskCompletionSource::TrySetException(std::vector<std::exception_ptr> failures) {
    return m_task.TrySet(AnalyticsTask::EStatus::FAULTED, false, std::move(failures));
}

bool TaskCompletionSource::TrySetException(std::exception_ptr failure) {
    // A single failure becomes a list of one, so both forms share the same path.
    return TrySetException(std::vector<std::exception_ptr>{std::move(failure)});
}

void TaskCompletionSource::SetException(std::exception_ptr failure) { Require(TrySetException(std::move(failure))); }

void TaskCompletionSource::SetException(std::vector<std::exception_ptr> failures) {
    Require(TrySetException(std::move(failures)));
}

bool TaskCompletionSource::TrySetCanceled() { return m_task.TrySet(AnalyticsTask::EStatus::CANCELED, false, {}); }

void TaskCompletionSource::SetCanceled() { Require(TrySetCanceled()); }

} // namespace QuillonModules::Analytics
