#pragma once
// ---------------------------------------------------------------------------
// Outbox: the durable queue of analytics events and the threads that send
// them to their services.
//
// The main thread only appends: Append moves the event into an in-memory
// queue under a short lock and returns; it never touches the disk or the
// network. The sender thread writes what was appended to analytics.db
// (OutboxStore: WAL, synchronous=FULL) before anything is sent, then hands
// each service's oldest events, in batches built by the service's endpoint,
// to that service's own lane (RequestWorker: a thread with its own HTTP
// client), and settles the rows when the answer comes back.
//
// Durability, exactly: an event is safe from kill -9 and power loss once the
// sender has committed it. The sender wakes on the first append after a quiet
// spell and commits everything waiting in one transaction; it never waits on
// the network itself, so a commit follows an Append within milliseconds (the
// time of one SQLite transaction) however slow the network is. Flush() waits for that: when it returns true,
// every event appended before the call is committed. An event appended but
// not yet committed when the process dies is lost; Shutdown and the
// destructor always commit what was appended.
//
// Delivery is at least once: rows leave the file only after the service
// answered that it has them, so a crash or a cut-off answer resends them on
// the next start with the same event id, which the payload carries for the
// service to drop the duplicate. Each service's events go out oldest first
// and a batch is only sent when the one before it was settled, so order is
// kept per service. Each service has its own lane, backoff and tasks: one
// that is slow, fails or must wait holds back only its own events.
//
// Failures: no answer, 5xx and 429 keep the batch and retry after an
// exponential backoff with jitter (or the service's own wait); a refusal of
// some events drops only those; "too large" halves the batch. A service whose
// keys are not configured keeps its events waiting. At most maxWaiting events
// wait in all; beyond that the oldest are dropped and the count is logged.
//
// Shutdown(flushFor) delivers what it can for at most that long, cuts off a
// request still in flight at the deadline, and leaves the rest in the file;
// the next start sends it first.
// ---------------------------------------------------------------------------
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/OutboxStore.h"
#include "engine/net/RequestWorker.h"
#include "engine/net/ServiceEndpoint.h"

namespace Engine {

struct OutboxOptions {
    std::size_t maxWaiting = 10000;                                   // events kept at most, all services together
    std::chrono::milliseconds retryBase{2000};                        // first backoff; doubles per failure
    std::chrono::milliseconds retryMax{std::chrono::minutes(10)};     // backoff ceiling
    std::optional<std::chrono::milliseconds> gatherWindow;            // overrides every endpoint's window (tests: 0)
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(20)};
    // Time for backoff and gathering, and the jitter source in [0, 1); tests
    // inject both. Shutdown's deadline always runs on the real clock.
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<double()> random;
};

struct OutboxStats {
    std::size_t waiting = 0;    // committed, not yet delivered
    std::size_t pending = 0;    // appended, not yet committed
    std::size_t delivered = 0;  // since this outbox opened
    std::size_t dropped = 0;    // refused, unusable or over the bound
    std::size_t requests = 0;   // requests sent (batches and tasks)
};

class Outbox {
public:
    using Clock = std::chrono::steady_clock;
    // Sends one request from the sender thread, committing appends meanwhile.
    using Transport = std::function<HttpResponse(const HttpRequest&)>;
    // A one-off job for the sender thread (a fetch that is not an event);
    // returns when to run it again, or nullopt when it is done.
    using Task = std::function<std::optional<std::chrono::milliseconds>(const Transport&)>;

    // Starts the sender thread, which opens (or creates) the file.
    Outbox(std::filesystem::path dbFile, OutboxOptions options = {});
    // Shutdown(0): commits what was appended, sends nothing more.
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Names the endpoint of a service; replaces an earlier one of that name.
    // Events of unregistered services wait in the file.
    void RegisterService(std::string name, std::unique_ptr<ServiceEndpoint> endpoint);

    // Queues one event; the only call the main thread makes per event. Never blocks on I/O.
    void Append(std::string service, std::string eventId, std::string payloadJson);

    // Sends the service's waiting events without waiting to gather more.
    void SendNow(const std::string& service);
    // Makes the sender look again (keys set, the injected clock moved).
    void Poke();
    // Runs a job on the service's lane after delay (after what was appended before it is
    // committed); jobs are not kept in the file.
    void RunTask(std::string service, std::string name, Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // The same on a lane of its own.
    void RunTask(std::string name, Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        RunTask(std::string(), std::move(name), std::move(task), delay);
    }

    // Waits until every event appended before the call is committed; false on timeout.
    bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the sender has nothing due now (tests); false on timeout.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Delivers for at most flushFor, then commits the rest and stops the thread.
    void Shutdown(std::chrono::milliseconds flushFor = std::chrono::milliseconds(2000));

    OutboxStats Stats() const;
    // Expires when the outbox is destroyed, so clients holding a pointer can tell.
    std::weak_ptr<void> Lifetime() const { return _life; }
    // `outbox` while the outbox it points at (whose Lifetime is `life`) exists; once that is gone,
    // clears `outbox` and gives null, so a client whose outbox was destroyed detaches by itself.
    static Outbox* IfAlive(Outbox*& outbox, const std::weak_ptr<void>& life) {
        if (outbox && life.expired()) outbox = nullptr;
        return outbox;
    }

private:
    struct Incoming {
        std::string service;
        std::string eventId;
        std::string payload;
        int64_t addedMs;
    };
    struct PendingTask {
        std::string service;
        std::string name;
        Task task;
        Clock::time_point due;
    };
    // A batch on its way: made by the sender, sent on the lane, settled by the sender.
    struct Flight {
        std::vector<OutboxStore::Row> rows;
        ServiceRequest request;
        HttpResponse response; // written under _mutex by the lane
        bool done = false;     // under _mutex
    };
    // Sender-thread state of one service.
    struct Lane {
        std::shared_ptr<Flight> flight;                // the batch in flight, if any
        std::shared_ptr<ServiceEndpoint> endpoint;
        std::size_t waiting = 0;
        Clock::time_point notBefore{};
        int failures = 0;
        std::size_t batchLimit = 0;                    // 0: the endpoint's MaxBatch
        std::optional<Clock::time_point> gatherSince;  // when the oldest waiting event began to wait
        bool sendNow = false;
    };

    void SenderLoop();
    std::vector<std::string> TakeControl(); // registrations and the stop flag; returns the send-now requests
    void CommitIncoming();
    void EnforceBound();
    bool StartBatch(const std::string& name, Lane& lane);
    bool FinishBatches();
    void FinishBatch(const std::string& name, Lane& lane);
    bool DispatchDueTasks();
    void RunTasksLeftAtShutdown();
    bool InFlight();
    RequestWorker& Worker(const std::string& service);
    bool ShutdownDone();
    std::string Redact(std::string text) const;
    bool PastDeadline() const;
    std::optional<Clock::time_point> NextDue();
    std::chrono::milliseconds Backoff(int failures);
    Clock::time_point Now() const { return _options.now(); }

    std::filesystem::path _file;
    OutboxOptions _options;
    std::shared_ptr<int> _life = std::make_shared<int>(0);

    mutable std::mutex _mutex;
    std::condition_variable _wake;      // the sender: appends, pokes, stop
    std::condition_variable _progress;  // Flush and WaitUntilIdle: commits, idle passes
    std::vector<Incoming> _incoming;
    uint64_t _appendedSeq = 0;
    uint64_t _committedSeq = 0;
    std::map<std::string, std::shared_ptr<ServiceEndpoint>> _registered;
    std::vector<std::string> _registrationOrder;
    uint64_t _registryVersion = 0;
    std::vector<std::string> _sendNowRequests;
    std::vector<PendingTask> _tasks;
    uint64_t _pokeGeneration = 0;
    uint64_t _idleGeneration = 0;
    uint64_t _finishedGeneration = 0; // a lane finished a batch or a task
    std::size_t _runningTasks = 0;
    bool _stopRequested = false;
    Clock::time_point _deadline{};       // real time
    bool _threadDone = false;
    bool _shutDown = false;
    bool _warnedAfterShutdown = false;

    std::atomic<std::size_t> _waiting{0};
    std::atomic<std::size_t> _pending{0};
    std::atomic<std::size_t> _delivered{0};
    std::atomic<std::size_t> _dropped{0};
    std::atomic<std::size_t> _requests{0};

    // Sender thread only.
    std::unique_ptr<OutboxStore> _store;
    std::map<std::string, std::unique_ptr<RequestWorker>> _workers;
    std::map<std::string, Lane> _lanes;
    std::vector<std::string> _order;
    uint64_t _seenRegistryVersion = 0;
    std::vector<OutboxStore::NewRow> _uncommitted;
    uint64_t _uncommittedSeq = 0;
    Clock::time_point _commitRetryAt{};
    bool _commitFailing = false;
    bool _stopping = false;

    std::thread _sender; // last: starts after everything it uses exists
};

} // namespace Engine
