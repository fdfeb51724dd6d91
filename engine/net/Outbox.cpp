/*
 * Keeps events in a file until their service has taken them, and sends them in batches from a
 * background thread. Append only queues in memory; SenderLoop moves the queue by way of
 * _uncommitted into the OutboxStore, StartBatch posts a lane's oldest rows to that service's
 * RequestWorker, and FinishBatches acts on the answer in a later pass. _mutex guards what the
 * threads share, such as the queue, the tasks and a flight's result, while _lanes, _store and
 * _uncommitted are used by the sender thread alone. Rows are removed after the answer, not before,
 * so a request cut short goes out again in the next run.
 */
#include "engine/net/Outbox.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/DataDirHealth.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StorageSync.h"

namespace Engine {

namespace {

// System time, because the stamp is stored with the row and has to mean something in a later run.
int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Seconds(std::chrono::milliseconds delay)
{
    return fmt::format("{:.1f} s", static_cast<double>(delay.count()) / 1000.0);
}

// "a, b, c and 4 more" for a log line.
std::string IdList(const std::vector<std::string>& ids)
{
    constexpr std::size_t kShown = 5;
    std::string out;
    for (std::size_t i = 0; i < ids.size() && i < kShown; ++i) out += (i ? ", " : "") + ids[i];
    if (ids.size() > kShown) out += fmt::format(" and {} more", ids.size() - kShown);
    return out;
}

std::string Events(std::size_t count)
{
    return fmt::format("{} event{}", count, count == 1 ? "" : "s");
}

} // namespace

Outbox::Outbox(std::filesystem::path dbFile, OutboxOptions options) : _file(std::move(dbFile)), _options(std::move(options))
{
    if (!_options.now) _options.now = [] { return Clock::now(); };
    if (!_options.random) {
        auto random = std::make_shared<Random>(std::random_device{}());
        // The shift leaves 53 random bits and the divisor is 2^53, so the result is an exact
        // double from 0 up to but not including 1.
        _options.random = [random] { return static_cast<double>(random->NextU64() >> 11) / 9007199254740992.0; };
    }
    _options.maxWaiting = std::max<std::size_t>(_options.maxWaiting, 1);
    _incoming.reserve(64);
    // Started last, since SenderLoop uses the options and may run before the constructor returns.
    _sender = std::thread([this] { SenderLoop(); });
}

Outbox::~Outbox()
{
    _life.reset();
    // A flush time of zero puts the deadline at this moment: no new batch is started, but queued
    // events are still written to the file before the join returns.
    Shutdown(std::chrono::milliseconds(0));
}

void Outbox::RegisterService(std::string name, std::unique_ptr<ServiceEndpoint> endpoint)
{
    std::lock_guard lock(_mutex);
    // Registering a name again replaces its endpoint but keeps its place in the order. The sender
    // sees either change through _registryVersion and copies it in TakeControl.
    if (!_registered.count(name)) _registrationOrder.push_back(name);
    _registered[std::move(name)] = std::shared_ptr<ServiceEndpoint>(std::move(endpoint));
    ++_registryVersion;
    _wake.notify_one();
}

void Outbox::Append(std::string service, std::string eventId, std::string payloadJson)
{
    int64_t addedMs = WallClockMs();
    std::unique_lock lock(_mutex);
    if (_stopRequested) {
        bool warn = !_warnedAfterShutdown;
        _warnedAfterShutdown = true;
        // Unlocked before logging, so that other threads do not wait for the log line.
        lock.unlock();
        if (warn) Log::Warning(fmt::format("Outbox: an event for {} came after shut-down and was not kept", service));
        return;
    }
    bool wasEmpty = _incoming.empty();
    _incoming.push_back(Incoming{std::move(service), std::move(eventId), std::move(payloadJson), addedMs});
    // Numbers the events in the order they were queued. Flush remembers the latest number and
    // waits until _committedSeq has reached it.
    ++_appendedSeq;
    _pending.fetch_add(1, std::memory_order_relaxed);
    // The sender takes the whole queue at once, so only the first append after
    // it did needs to wake it.
    if (wasEmpty) _wake.notify_one();
}

void Outbox::SendNow(const std::string& service)
{
    std::lock_guard lock(_mutex);
    _sendNowRequests.push_back(service);
    _wake.notify_one();
}

// Forces a new pass even if nothing was queued. SenderLoop's wait does not watch an endpoint's
// Ready(), so without a poke such a change may go unnoticed until the next pass, up to a minute
// later.
void Outbox::Poke()
{
    std::lock_guard lock(_mutex);
    ++_pokeGeneration;
    _wake.notify_one();
}

void Outbox::RunTask(std::string service, std::string name, Task task, std::chrono::milliseconds delay)
{
    std::lock_guard lock(_mutex);
    if (_stopRequested) return;
    _tasks.push_back(PendingTask{std::move(service), std::move(name), std::move(task), Now() + delay});
    _wake.notify_one();
}

// Waits for events appended before the call to be written to the file, not for their delivery.
// With 12 appended and 9 committed, it returns true once _committedSeq is 12 or more; events
// appended meanwhile do not prolong the wait.
bool Outbox::Flush(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    uint64_t target = _appendedSeq;
    _wake.notify_one();
    return _progress.wait_for(lock, timeout, [&] { return _committedSeq >= target || _threadDone; }) && _committedSeq >= target;
}

bool Outbox::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    // Asks for a pass that begins after this call, since one already under way may have missed
    // recent work. If the generation goes from 3 to 4, only an idle pass that read 4 or more ends
    // the wait. Idle means no request or task is running; events held back by a retry delay or
    // gather window may still be waiting.
    uint64_t target = ++_pokeGeneration;
    _wake.notify_one();
    return _progress.wait_for(lock, timeout, [&] { return _idleGeneration >= target || _threadDone; }) && !_threadDone;
}

void Outbox::Shutdown(std::chrono::milliseconds flushFor)
{
    {
        std::lock_guard lock(_mutex);
        if (_shutDown) return;
        _shutDown = true;
        _stopRequested = true;
        // Measured on Clock rather than Now(), so a replaced _options.now cannot stretch or
        // shorten the real time shut-down may take.
        _deadline = Clock::now() + flushFor;
        _wake.notify_one();
    }
    if (_sender.joinable()) _sender.join();
}

// The counters are read one after another without the lock, so the figures may come from slightly
// different moments and need not add up.
OutboxStats Outbox::Stats() const
{
    OutboxStats stats;
    stats.waiting = _waiting.load();
    stats.pending = _pending.load();
    stats.delivered = _delivered.load();
    stats.dropped = _dropped.load();
    stats.requests = _requests.load();
    return stats;
}

// --- sender thread -----------------------------------------------------------

void Outbox::SenderLoop()
{
    _store = std::make_unique<OutboxStore>(_file);
    std::size_t total = 0;
    for (const auto& [service, count] : _store->Counts()) {
        Lane& lane = _lanes[service];
        lane.waiting = count;
        lane.sendNow = true; // left from an earlier run: no reason to wait for more
        total += count;
    }
    _waiting = total;
    if (total > 0) Log::Info(fmt::format("Outbox: {} from an earlier run wait to be sent", Events(total)));

    uint64_t seenFinished = 0;
    while (true) {
        uint64_t passGeneration;
        {
            std::lock_guard lock(_mutex);
            passGeneration = _pokeGeneration;
            // Read before FinishBatches looks at the flights. An answer that arrives later in this
            // pass then differs from seenFinished and ends the wait below at once.
            seenFinished = _finishedGeneration;
        }
        std::vector<std::string> sendNow = TakeControl();
        CommitIncoming();
        // After the commit: a SendNow covers the events appended before it, which are in the file now.
        for (const std::string& name : sendNow) {
            auto it = _lanes.find(name);
            if (it != _lanes.end() && it->second.waiting > 0) it->second.sendNow = true;
        }
        bool worked = FinishBatches();
        // A batch still in flight at shut-down is waited for (the deadline cuts it short), so
        // an answer that came is settled and nothing it delivered is sent again next time.
        if (_stopping && ShutdownDone() && !InFlight()) break;

        std::vector<std::string> order = _order;
        for (const std::string& name : order) {
            auto it = _lanes.find(name);
            // The |= calls StartBatch for every lane even after one has reported work, so a busy
            // service does not hold up the others.
            if (it != _lanes.end()) worked |= StartBatch(name, it->second);
        }
        worked |= DispatchDueTasks();
        // Work done may have made more possible, such as the next batch of a lane just settled, so
        // another pass follows without sleeping.
        if (worked) continue;

        std::optional<Clock::time_point> due = NextDue();
        bool busy = InFlight();
        std::unique_lock lock(_mutex);
        if (!busy && _runningTasks == 0) {
            _idleGeneration = std::max(_idleGeneration, passGeneration);
            _progress.notify_all();
        }
        // Compares with the values seen at the start of the pass, not with those of now. Whatever
        // came in while the pass ran unlocked therefore makes this true immediately, and no
        // wake-up is lost.
        auto ready = [&] {
            return !_incoming.empty() || _pokeGeneration != passGeneration || _stopRequested != _stopping ||
                   !_sendNowRequests.empty() || _registryVersion != _seenRegistryVersion || _finishedGeneration != seenFinished;
        };
        std::chrono::milliseconds wait = std::chrono::minutes(1);
        // Rounded up and at least 1 ms: a due time 0.4 ms away waits 1 ms, where rounding down
        // would give 0 and spin. With nothing due the thread still looks again after a minute.
        if (due) wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*due - Now()), std::chrono::milliseconds(1), wait);
        if (_stopping) wait = std::min(wait, std::max(std::chrono::ceil<std::chrono::milliseconds>(_deadline - Clock::now()), std::chrono::milliseconds(1)));
        _wake.wait_for(lock, wait, ready);
    }

    // The lanes are idle now; their threads end here.
    _workers.clear();
    // What was appended is always kept, whatever the deadline, and jobs that
    // fell due still run (they may record state the next start needs); past
    // the deadline they can no longer reach the network.
    CommitIncoming();
    RunTasksLeftAtShutdown();
    if (!_uncommitted.empty()) {
        Log::Error(fmt::format("Outbox: {} could not be written at shut-down and are lost ({})", Events(_uncommitted.size()),
                               _store->LastError()));
        _dropped += _uncommitted.size();
        _pending -= _uncommitted.size();
        _uncommitted.clear();
        std::lock_guard lock(_mutex);
        _committedSeq = _uncommittedSeq;
    }
    _lanes.clear();
    _store.reset();
    std::lock_guard lock(_mutex);
    // Releases callers still blocked in Flush or WaitUntilIdle, which would otherwise sit out
    // their whole timeout.
    _threadDone = true;
    _registered.clear();
    _tasks.clear();
    _progress.notify_all();
}

// Copies the requests of other threads into the sender's own fields in one short lock, so the rest
// of the pass works with a steady _stopping, _order and set of endpoints.
std::vector<std::string> Outbox::TakeControl()
{
    std::vector<std::string> sendNow;
    std::lock_guard lock(_mutex);
    _stopping = _stopRequested;
    sendNow.swap(_sendNowRequests);
    if (_registryVersion != _seenRegistryVersion) {
        _seenRegistryVersion = _registryVersion;
        _order = _registrationOrder;
        // Creates the lane if the service has no rows yet. A lane made from rows of an earlier run
        // gets its endpoint here; until then StartBatch passes it over and its rows stay in the
        // file.
        for (const auto& [name, endpoint] : _registered) _lanes[name].endpoint = endpoint;
    }
    return sendNow;
}

void Outbox::CommitIncoming()
{
    std::vector<Incoming> batch;
    {
        std::lock_guard lock(_mutex);
        if (!_incoming.empty()) {
            // The main thread keeps a vector with room for a burst like this one, so Append does not allocate.
            batch.reserve(std::clamp<std::size_t>(_incoming.size() * 2, 64, 4096));
            // Gives the empty vector with its reserved room to Append and takes the full one. 100
            // queued events leave room for 200, 10 leave room for 64, and 5000 for 4096.
            batch.swap(_incoming);
            _uncommittedSeq = _appendedSeq;
        }
    }
    for (Incoming& event : batch)
        _uncommitted.push_back(OutboxStore::NewRow{std::move(event.service), std::move(event.eventId), std::move(event.payload), event.addedMs});

    if (!_uncommitted.empty()) {
        // After a failed write the whole list is kept and tried again at most once a second;
        // shut-down ignores that pause. Returning here leaves _committedSeq alone, so Flush does
        // not report these events as written.
        if (_commitFailing && Now() < _commitRetryAt && !_stopping) return;
        if (!_store->Insert(_uncommitted)) {
            if (!_commitFailing)
                Log::Write(DataDirHealth::FaultLevel(LogLevel::Error),
                           fmt::format("Outbox: cannot write {} ({}); events wait in memory and writing is tried again", _file.string(),
                                       _store->LastError()));
            _commitFailing = true;
            _commitRetryAt = Now() + std::chrono::seconds(1);
            // Memory is bounded like the file.
            if (_uncommitted.size() > _options.maxWaiting) {
                std::size_t excess = _uncommitted.size() - _options.maxWaiting;
                _uncommitted.erase(_uncommitted.begin(), _uncommitted.begin() + static_cast<std::ptrdiff_t>(excess));
                _dropped += excess;
                _pending -= excess;
                Log::Warning(fmt::format("Outbox: dropped the {} oldest unwritten events (at most {} wait)", excess, _options.maxWaiting));
            }
            return;
        }
        if (_commitFailing) Log::Info(fmt::format("Outbox: {} is written again", _file.string()));
        _commitFailing = false;
        StorageSync::AfterWrite(); // the browser keeps the file once it is copied out of memory
        Clock::time_point now = Now();
        for (const OutboxStore::NewRow& row : _uncommitted) {
            Lane& lane = _lanes[row.service];
            // The gather window runs from the first event to reach an empty lane. Later events do
            // not move it, so a steady trickle cannot put off sending forever.
            if (lane.waiting == 0) lane.gatherSince = now;
            ++lane.waiting;
        }
        _waiting += _uncommitted.size();
        _pending -= _uncommitted.size();
        _uncommitted.clear();
        // Has to follow the lane counts above, because it adds them up to find how many rows are
        // too many.
        EnforceBound();
    }
    std::lock_guard lock(_mutex);
    // Reached only when nothing is left unwritten, so each event up to _uncommittedSeq has been
    // dealt with and Flush may return.
    if (_uncommittedSeq > _committedSeq) {
        _committedSeq = _uncommittedSeq;
        _progress.notify_all();
    }
}

void Outbox::EnforceBound()
{
    std::size_t total = 0;
    for (const auto& [name, lane] : _lanes) total += lane.waiting;
    if (total <= _options.maxWaiting) return;
    // The bound covers all services together: with 1005 rows and a maximum of 1000, the 5 oldest
    // go, whichever lanes they belong to. The map returned tells how many to take off each lane's
    // count.
    std::map<std::string, std::size_t> removed = _store->RemoveOldest(total - _options.maxWaiting);
    std::size_t count = 0;
    std::string perService;
    for (const auto& [service, n] : removed) {
        Lane& lane = _lanes[service];
        // The counts are unsigned, so the subtraction is capped; going below zero would wrap to a
        // huge number of waiting events.
        lane.waiting -= std::min(lane.waiting, n);
        count += n;
        perService += fmt::format("{}{}: {}", perService.empty() ? "" : ", ", service, n);
    }
    _waiting -= std::min(_waiting.load(), count);
    _dropped += count;
    Log::Warning(fmt::format("Outbox: at most {} events may wait; dropped the {} oldest ({})", _options.maxWaiting, count, perService));
}

std::string Outbox::Redact(std::string text) const
{
    // Every service's secrets, not only the sending one's: an answer may quote anything.
    for (const auto& [name, lane] : _lanes)
        if (lane.endpoint) text = lane.endpoint->Redact(std::move(text));
    return text;
}

// Called from the sender and from the workers during a transfer. It takes _mutex itself, so the
// caller must not hold it.
bool Outbox::PastDeadline() const
{
    std::lock_guard lock(_mutex);
    return _stopRequested && Clock::now() >= _deadline;
}

std::chrono::milliseconds Outbox::Backoff(int failures)
{
    double base = static_cast<double>(_options.retryBase.count());
    double ceiling = static_cast<double>(_options.retryMax.count());
    // Doubles with each failure in a row up to retryMax. With a base of 2 s and a maximum of 60 s,
    // the third failure plans 2 * 2^2 = 8 s, and the jitter below turns that into 4 to 8 s. The
    // exponent stops at 30 to keep the power small in a long outage.
    double delay = std::min(ceiling, base * std::pow(2.0, std::min(failures - 1, 30)));
    // Half fixed, half random: clients that failed together spread out, and
    // none retries sooner than half the planned wait.
    double jittered = delay * (0.5 + 0.5 * std::clamp(_options.random(), 0.0, 1.0));
    return std::chrono::milliseconds(static_cast<int64_t>(jittered));
}

// Made on first use and shared by a service's batches and its tasks, so a slow service ties up its
// own worker and not those of others.
RequestWorker& Outbox::Worker(const std::string& service)
{
    std::unique_ptr<RequestWorker>& worker = _workers[service];
    if (!worker) worker = std::make_unique<RequestWorker>(_options.requestTimeout);
    return *worker;
}

bool Outbox::InFlight()
{
    for (const auto& [name, lane] : _lanes)
        if (lane.flight) return true;
    // Only the sender sets or clears lane.flight, so the loop above needs no lock; the workers
    // lower _runningTasks, so it does.
    std::lock_guard lock(_mutex);
    return _runningTasks > 0;
}

// Starts at most one request for the lane and returns true if it changed anything, which gives
// SenderLoop another pass. The retry time in notBefore holds even for SendNow and during
// shut-down; those two only skip the gather window.
bool Outbox::StartBatch(const std::string& name, Lane& lane)
{
    ServiceEndpoint* endpoint = lane.endpoint.get();
    if (lane.flight || !endpoint || lane.waiting == 0 || !endpoint->Ready()) return false;
    Clock::time_point now = Now();
    if (now < lane.notBefore) return false;
    std::size_t limit = std::max<std::size_t>(endpoint->MaxBatch(), 1);
    if (lane.batchLimit) limit = std::min(limit, lane.batchLimit);
    // A full batch goes at once, a smaller one when its window ends. With a limit of 50 and a
    // window of 2 s, 10 events wait until 2 s after the first of them, while a 50th sends them all
    // immediately.
    if (!_stopping && !lane.sendNow && lane.waiting < limit) {
        std::chrono::milliseconds window = _options.gatherWindow.value_or(endpoint->GatherWindow());
        if (lane.gatherSince && now < *lane.gatherSince + window) return false;
    }

    auto flight = std::make_shared<Flight>();
    flight->rows = _store->Oldest(name, limit);
    if (flight->rows.empty()) {
        lane.waiting = 0; // the count was off (rows removed elsewhere); start over
        lane.sendNow = false;
        return false;
    }
    std::vector<std::string_view> payloads;
    payloads.reserve(flight->rows.size());
    for (const auto& row : flight->rows) payloads.push_back(row.payload);
    std::vector<std::size_t> unusable;
    flight->request = endpoint->BuildRequest(payloads, unusable);

    // A request built from damaged rows is not sent. Those rows are taken out first, and returning
    // true brings another pass, which reads the lane and builds the request anew.
    if (!unusable.empty()) {
        std::vector<int64_t> seqs;
        std::vector<std::string> ids;
        for (std::size_t index : unusable) {
            if (index >= flight->rows.size()) continue;
            seqs.push_back(flight->rows[index].seq);
            ids.push_back(flight->rows[index].eventId);
        }
        std::size_t removed = _store->Remove(seqs).value_or(0);
        lane.waiting -= std::min(lane.waiting, removed);
        _waiting -= std::min(_waiting.load(), removed);
        _dropped += removed;
        Log::Error(Redact(fmt::format("Outbox: {}: dropped {} whose stored form is damaged ({})", name, Events(removed), IdList(ids))));
        if (lane.waiting == 0) lane.sendNow = false;
        return true;
    }

    _requests.fetch_add(1);
    // Marks the lane busy until FinishBatches clears it, so the same rows are not read and sent a
    // second time. The closure shares ownership, which keeps the rows and the request alive for
    // the worker.
    lane.flight = flight;
    Worker(name).Post([this, flight](HttpClient& http) {
        // Sent without the lock, so Append does not stall during a slow request. The callback lets
        // the shut-down deadline cut the transfer short.
        HttpResponse response = http.Send(flight->request.http, [this] { return !PastDeadline(); });
        std::lock_guard lock(_mutex);
        flight->response = std::move(response);
        flight->done = true;
        ++_finishedGeneration;
        _wake.notify_one();
    });
    return true;
}

bool Outbox::FinishBatches()
{
    bool finished = false;
    for (auto& [name, lane] : _lanes) {
        if (!lane.flight) continue;
        {
            std::lock_guard lock(_mutex);
            // The worker stores the response before it sets done, both under _mutex. Once done is
            // seen here, the worker no longer changes the flight and it can be read without the
            // lock.
            if (!lane.flight->done) continue;
        }
        FinishBatch(name, lane);
        // Must come after FinishBatch, which holds references into the flight's rows, request and
        // response.
        lane.flight.reset();
        finished = true;
    }
    return finished;
}

void Outbox::FinishBatch(const std::string& name, Lane& lane)
{
    ServiceEndpoint* endpoint = lane.endpoint.get();
    const std::vector<OutboxStore::Row>& rows = lane.flight->rows;
    const ServiceRequest& request = lane.flight->request;
    const HttpResponse& response = lane.flight->response;

    struct Removal {
        std::size_t removed;
        std::vector<std::string> ids;
        bool ok;
    };
    // Deletes the given rows of this batch and corrects the counts. Indices come from the endpoint
    // and may be out of range or repeated: for a batch of 3, {2, 0, 2, 7} removes rows 0 and 2
    // once each. If ok is false, the pause before the next try is already set.
    auto removeRows = [&](const std::vector<std::size_t>& indices) {
        std::vector<int64_t> seqs;
        std::vector<std::string> ids;
        for (std::size_t index : indices) {
            if (index >= rows.size()) continue;
            seqs.push_back(rows[index].seq);
            ids.push_back(rows[index].eventId);
        }
        std::sort(seqs.begin(), seqs.end());
        seqs.erase(std::unique(seqs.begin(), seqs.end()), seqs.end());
        std::optional<std::size_t> result = _store->Remove(seqs);
        std::size_t removed = result.value_or(0);
        lane.waiting -= std::min(lane.waiting, removed);
        _waiting -= std::min(_waiting.load(), removed);
        if (!result) {
            // The file would not let go of the rows: pause, or the same batch would go out again at once.
            ++lane.failures;
            std::chrono::milliseconds delay = Backoff(lane.failures);
            lane.notBefore = Now() + delay;
            Log::Error(fmt::format("Outbox: {}: settled events cannot be removed from {} ({}); they may be sent again, next in {}", name,
                                   _file.string(), _store->LastError(), Seconds(delay)));
        }
        return Removal{removed, std::move(ids), result.has_value()};
    };
    // An emptied lane starts afresh: the next event opens a new gather window and batches may grow
    // to the endpoint's own maximum again. While rows remain, all three fields keep their values.
    auto settle = [&] {
        if (lane.waiting == 0) {
            lane.sendNow = false;
            lane.gatherSince.reset();
            lane.batchLimit = 0;
        }
    };

    if (!response.Answered() && PastDeadline()) return; // cut off by the shut-down deadline: the rows stay for the next start
    if (!endpoint) return;
    DeliveryVerdict verdict = endpoint->Classify(response, rows.size());
    Clock::time_point now = Now();

    if (verdict.kind == DeliveryVerdict::Kind::DropSome) {
        std::vector<std::size_t> valid;
        for (std::size_t index : verdict.refused)
            if (index < rows.size()) valid.push_back(index);
        if (valid.empty()) {
            verdict.kind = DeliveryVerdict::Kind::Retry; // a refusal naming nothing cannot be acted on
        } else {
            auto [removed, ids, ok] = removeRows(valid);
            _dropped += removed;
            // Leaves lane.failures alone, since removeRows has just raised it and a reset would
            // undo the growing pause.
            if (!ok) return;
            // One line per refused event, with the service's reason for it where it gave one.
            for (std::size_t i = 0; i < valid.size(); ++i) {
                std::string why = i < verdict.refusedWhy.size() && !verdict.refusedWhy[i].empty() ? verdict.refusedWhy[i] : verdict.reason;
                Log::Error(Redact(fmt::format("Outbox: {}: the service refused event {} for good ({}); dropped it", name,
                                              rows[valid[i]].eventId, why)));
            }
            if (rows.size() > valid.size())
                Log::Info(fmt::format("Outbox: {}: the other {} of that batch are sent again", name, Events(rows.size() - valid.size())));
            // A refusal of single events is still a working answer, so the lane counts as healthy
            // and the remaining rows need no retry delay.
            lane.failures = 0;
            settle();
            return;
        }
    }

    switch (verdict.kind) {
    case DeliveryVerdict::Kind::Delivered: {
        std::vector<std::size_t> all(rows.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        auto [removed, ids, ok] = removeRows(all);
        _delivered += rows.size();
        if (!ok) return;
        if (lane.failures > 0) Log::Info(fmt::format("Outbox: {}: delivering again", name));
        else if (endpoint->Verbose())
            Log::Info(Redact(fmt::format("Outbox: {}: sent {} to {} (HTTP {})", name, Events(rows.size()), request.logUrl, response.status)));
        lane.failures = 0;
        settle();
        return;
    }
    case DeliveryVerdict::Kind::Split:
        if (rows.size() <= 1) {
            auto [removed, ids, ok] = removeRows({0});
            _dropped += removed;
            Log::Error(Redact(fmt::format("Outbox: {}: event {} is too large for the service even alone ({}); dropped it", name,
                                          rows[0].eventId, verdict.reason)));
        } else {
            // Halves the batch until the service accepts it or one event is left: 100, 50, 25, 12,
            // 6, 3, 1. No delay is set, so the smaller batch can go out in the next pass, and the
            // limit stays until settle finds the lane empty.
            lane.batchLimit = std::max<std::size_t>(rows.size() / 2, 1);
            Log::Info(fmt::format("Outbox: {}: the service found {} too large; sending at most {} per request", name, Events(rows.size()),
                                  lane.batchLimit));
        }
        settle();
        return;
    case DeliveryVerdict::Kind::Retry:
    case DeliveryVerdict::Kind::DropSome: {
        ++lane.failures;
        // A wait given by the verdict is used as it stands, without jitter. The failure is counted
        // all the same, so a later Backoff starts from the full number of failures.
        std::chrono::milliseconds delay = verdict.wait.count() > 0 ? verdict.wait : Backoff(lane.failures);
        lane.notBefore = now + delay;
        Log::Warning(Redact(fmt::format("Outbox: {}: {} not delivered to {} ({}); next try in {}", name, Events(rows.size()),
                                        request.logUrl, verdict.reason, Seconds(delay))));
        return;
    }
    }
}

bool Outbox::DispatchDueTasks()
{
    std::vector<PendingTask> due;
    {
        std::lock_guard lock(_mutex);
        Clock::time_point now = Now();
        for (auto it = _tasks.begin(); it != _tasks.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = _tasks.erase(it);
            } else {
                ++it;
            }
        }
        // Raised under the same lock that took the tasks off the list, so no other thread can find
        // them neither listed nor running.
        _runningTasks += due.size();
    }
    for (PendingTask& task : due) {
        // On the heap and shared with the closure, because due is gone by the time the worker may
        // run the task. The transport below borrows the worker's HttpClient and is valid only
        // while the task runs.
        auto shared = std::make_shared<PendingTask>(std::move(task));
        Worker(shared->service).Post([this, shared](HttpClient& http) {
            Transport transport = [this, &http](const HttpRequest& request) {
                if (PastDeadline()) {
                    HttpResponse refused;
                    refused.error = "shutting down";
                    return refused;
                }
                _requests.fetch_add(1);
                return http.Send(request, [this] { return !PastDeadline(); });
            };
            std::optional<std::chrono::milliseconds> again;
            try {
                again = shared->task(transport);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Outbox: task {} failed: {}", shared->name, e.what()));
            }
            std::lock_guard lock(_mutex);
            // A returned duration runs the task again that long after it ended; nothing returned,
            // or an exception, ends it. It is listed again before _runningTasks drops, so it is
            // not lost from sight in between. After a stop request it is not repeated.
            if (again && !_stopRequested) _tasks.push_back(PendingTask{shared->service, shared->name, std::move(shared->task), Now() + *again});
            --_runningTasks;
            ++_finishedGeneration;
            _wake.notify_one();
        });
    }
    return !due.empty();
}

// Runs on the sender thread once the workers are gone. Tasks due by now get one last run with a
// transport that refuses each request; later ones are discarded, and a wish to run again is
// ignored.
void Outbox::RunTasksLeftAtShutdown()
{
    std::vector<PendingTask> due;
    {
        std::lock_guard lock(_mutex);
        Clock::time_point now = Now();
        for (PendingTask& task : _tasks)
            if (task.due <= now) due.push_back(std::move(task));
        // The tasks run after the lock is released, so one that calls back into the outbox does
        // not block on _mutex.
        _tasks.clear();
    }
    Transport refuse = [](const HttpRequest&) {
        HttpResponse refused;
        refused.error = "shutting down";
        return refused;
    };
    for (PendingTask& task : due) {
        try {
            task.task(refuse);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Outbox: task {} failed: {}", task.name, e.what()));
        }
    }
}

// Finds the earliest moment at which a lane, a failed write or a task wants attention, or nothing
// if the thread may sleep until woken.
std::optional<Outbox::Clock::time_point> Outbox::NextDue()
{
    std::optional<Clock::time_point> due;
    auto consider = [&](Clock::time_point at) {
        if (!due || at < *due) due = at;
    };
    for (const auto& [name, lane] : _lanes) {
        // StartBatch turns these lanes away whatever the time. Counting them would give a due time
        // already past and keep the loop waking for nothing.
        if (lane.flight || !lane.endpoint || lane.waiting == 0 || !lane.endpoint->Ready()) continue;
        Clock::time_point at = lane.notBefore;
        std::size_t limit = std::max<std::size_t>(lane.endpoint->MaxBatch(), 1);
        if (!lane.sendNow && lane.gatherSince && lane.waiting < limit)
            at = std::max(at, *lane.gatherSince + _options.gatherWindow.value_or(lane.endpoint->GatherWindow()));
        consider(at);
    }
    if (_commitFailing && !_uncommitted.empty()) consider(_commitRetryAt);
    std::lock_guard lock(_mutex);
    for (const PendingTask& task : _tasks) consider(task.due);
    return due;
}

// Tells whether shut-down has nothing more to gain: the deadline has passed, or no task is due and
// no lane could send before it. SenderLoop checks for flights separately, so true does not mean
// they have ended.
bool Outbox::ShutdownDone()
{
    Clock::time_point realNow = Clock::now();
    Clock::time_point deadline;
    {
        std::lock_guard lock(_mutex);
        deadline = _deadline;
        if (realNow >= deadline) return true;
        Clock::time_point now = Now();
        for (const PendingTask& task : _tasks)
            if (task.due <= now) return false;
    }
    Clock::time_point now = Now();
    for (const auto& [name, lane] : _lanes) {
        if (!lane.endpoint || lane.waiting == 0 || !lane.endpoint->Ready()) continue;
        // A service that may be tried again before the deadline keeps the thread going.
        if (lane.notBefore - now < deadline - realNow) return false;
    }
    return true;
}

} // namespace Engine
