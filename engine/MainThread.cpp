/*
 * Queues callables under one lock and runs them in posting order on whichever thread calls
 * RunPending.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
} // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        if (g_pending.empty()) return;
        // Swapping lets callables run unlocked, so they may Post; what they add waits for the next
        // call.
        batch.swap(g_pending);
    }
    for (auto& fn : batch) fn();
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_pending.clear();
}

} // namespace Engine
