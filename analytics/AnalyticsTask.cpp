/*
 * Lets one shared outcome be set a single time and hands it to the waiting continuations, or
 * straight to those added later.
 */
#include "analytics/AnalyticsTask.h"

namespace QuillonModules::Analytics {

AnalyticsTask::AnalyticsTask() : m_state(std::make_shared<State>()) {}

void AnalyticsTask::ContinueWith(std::function<void(const AnalyticsTask&)> continuation) const {
    if (IsCompleted()) {
        continuation(*this);
    } else {
        m_state->continuations.push_back(std::move(continuation));
    }
}

bool AnalyticsTask::TrySet(EStatus status, bool result, std::vector<std::exception_ptr> failures) const {
    if (IsCompleted()) return false;
    m_state->status = status;
    m_state->result = result;
    m_state->failures = std::move(failures);
    // The status is already set and the list moved out, so a continuation that calls ContinueWith
    // on this task runs at once and cannot grow the vector being looped over.
    std::vector<std::function<void(const AnalyticsTask&)>> continuations = std::move(m_state->continuations);
    m_state->continuations.clear();
    for (auto& continuation : continuations) continuation(*this);
    return true;
}

} // namespace QuillonModules::Analytics
