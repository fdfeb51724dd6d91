#pragma once
// ---------------------------------------------------------------------------
// RequestWorker: one thread with its own HTTP client that runs the jobs
// posted to it in order — the lane of one outside service in the outbox.
//
// Each service gets its own worker, so a slow or failing service holds up
// only its own requests, never another's. Jobs run to their end; the
// destructor runs what is still queued, then joins, so a job never vanishes
// without its result being recorded (jobs cut their own requests short when
// the outbox is shutting down).
// ---------------------------------------------------------------------------
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/net/HttpClient.h"

namespace Engine {

class RequestWorker {
public:
    using Job = std::function<void(HttpClient&)>;

    explicit RequestWorker(std::chrono::milliseconds requestTimeout);
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;

    void Post(Job job);

private:
    void Run();

    std::chrono::milliseconds _timeout;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stop = false;
    std::thread _thread; // last: starts after everything it uses exists
};

} // namespace Engine
