/*
 * Runs posted jobs one at a time, in order, on a thread that lends each the same HTTP client. Post
 * and the destructor change the shared state under _mutex, then wake that thread.
 */
#include "engine/net/RequestWorker.h"

namespace Engine {

RequestWorker::RequestWorker(std::chrono::milliseconds requestTimeout) : _timeout(requestTimeout), _thread([this] { Run(); }) {}

RequestWorker::~RequestWorker()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void RequestWorker::Post(Job job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void RequestWorker::Run()
{
    // Made on this thread: a libcurl handle belongs to the thread that uses it.
    HttpClient http(_timeout);
    while (true) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || !_jobs.empty(); });
            // An empty queue here means _stop is set; queued jobs run first.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs unlocked, so Post never waits for a request.
        job(http);
    }
}

} // namespace Engine
