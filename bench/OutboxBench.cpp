// Main-thread cost of handing an analytics event to the outbox: the time of
// one Append and the heap allocations it makes itself, and the same for a
// whole Amplitude LogEvent (making the event JSON included).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/Log.h"
#include "engine/net/Outbox.h"
#include "engine/services/AmplitudeClient.h"
#include "engine/services/DeviceInfo.h"

namespace {

// A typical Amplitude event as the outbox stores it (about 600 bytes).
const std::string kPayload =
    R"({"device_id":"4f1c2b8e-5d3a-4e9f-8a7b-1c2d3e4f5a6b","event_type":"game_level_completed","time":1718100000123,)"
    R"("event_properties":{"level":7,"win":true},"user_properties":{"app":"Scrumble","uuid":"4f1c2b8e-5d3a-4e9f-8a7b-1c2d3e4f5a6b",)"
    R"("appsflyer_id":"4f1c2b8e-5d3a-4e9f-8a7b-1c2d3e4f5a6b","idfa_gaid":"00000000-0000-0000-0000-000000000000","cohort_day":"2024-06-11",)"
    R"("cohort_day_number":163,"cohort_year_number":2024,"cohort_weekday":2,"cohort_week_number":24,"start_version":"0.1.0",)"
    R"("device_type":"phone","app_version":"0.1.0"},"session_id":1718100000000,"insert_id":"9b8a7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d",)"
    R"("app_version":"0.1.0","platform":"Linux","os_name":"Linux","os_version":"6.1.0","device_model":"PC","ip":"$remote"})";
const std::string kEventId = "9b8a7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

std::filesystem::path BenchDir(const char* name)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("scrumble-bench-{}-{}", name, getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Holds the sender thread inside a job until released, so that everything
// the allocation counter sees during the timed loop is the caller's own.
class ParkedSender {
public:
    explicit ParkedSender(Engine::Outbox& outbox) : _state(std::make_shared<State>())
    {
        // The job holds the state too: it may still be waking up after the destructor ran.
        outbox.RunTask("bench park", [state = _state](const Engine::Outbox::Transport&) -> std::optional<std::chrono::milliseconds> {
            std::unique_lock lock(state->mutex);
            state->parked = true;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            return std::nullopt;
        });
        std::unique_lock lock(_state->mutex);
        _state->changed.wait(lock, [this] { return _state->parked; });
    }
    ~ParkedSender()
    {
        std::lock_guard lock(_state->mutex);
        _state->released = true;
        _state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool parked = false;
        bool released = false;
    };
    std::shared_ptr<State> _state;
};

// Runs `use` on an outbox of its own in a fresh folder, then (not timed) waits until the outbox
// has committed what was queued and removes the folder.
template <class Use>
void WithOutbox(const char* name, Use use)
{
    Engine::Log::SetConsole(false);
    std::filesystem::path dir = BenchDir(name);
    {
        Engine::Outbox outbox(dir / "analytics.db");
        use(outbox, dir);
        outbox.Flush(std::chrono::minutes(1));
    }
    std::filesystem::remove_all(dir);
}

// Heap allocations made by `loop` while the sender is parked, so all of them are the caller's.
template <class Loop>
std::uint64_t CallerAllocations(Engine::Outbox& outbox, Loop loop)
{
    ParkedSender parked(outbox);
    Bench::AllocationScope scope;
    loop();
    return scope.Count();
}

double PerIteration(std::uint64_t count, const benchmark::State& state)
{
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

// One event as the game hands it over: copies of an id and a payload it keeps, then Append.
void AppendEvent(Engine::Outbox& outbox)
{
    std::string id = kEventId;
    std::string payload = kPayload;
    outbox.Append("amplitude", std::move(id), std::move(payload));
}

// What the caller pays before Append: copying an id and a payload it keeps.
// The Append benchmarks below include this; the difference is Append's own.
void BM_OutboxEventCopies(benchmark::State& state)
{
    for (auto _ : state) {
        std::string id = kEventId;
        std::string payload = kPayload;
        benchmark::DoNotOptimize(id.data());
        benchmark::DoNotOptimize(payload.data());
    }
}
BENCHMARK(BM_OutboxEventCopies)->Iterations(100000);

// Append with the sender committing alongside, as in the game. The caller's
// copies of the id and payload are part of the loop (two allocations).
void BM_OutboxAppend(benchmark::State& state)
{
    WithOutbox("outbox-live", [&](Engine::Outbox& outbox, const std::filesystem::path&) {
        for (auto _ : state) AppendEvent(outbox);
    });
}
BENCHMARK(BM_OutboxAppend)->Iterations(100000);

// Append alone while the sender is parked: the allocations counted are only
// the caller's (its two string copies) plus what Append itself makes.
void BM_OutboxAppendParkedSender(benchmark::State& state)
{
    WithOutbox("outbox-parked", [&](Engine::Outbox& outbox, const std::filesystem::path&) {
        const std::uint64_t allocations = CallerAllocations(outbox, [&] {
            for (auto _ : state) AppendEvent(outbox);
        });
        const double perAppend = PerIteration(allocations, state);
        state.counters["allocs/append"] = perAppend;
        state.counters["allocs/append beyond the copies"] = perAppend - 2.0;
    });
}
BENCHMARK(BM_OutboxAppendParkedSender)->Iterations(100000);

// The whole main-thread path of one Amplitude event with a full set of user properties.
void BM_AmplitudeLogEvent(benchmark::State& state)
{
    WithOutbox("amplitude", [&](Engine::Outbox& outbox, const std::filesystem::path& dir) {
        Engine::AmplitudeClient::ResetForTests();
        Engine::AmplitudeClient& client = Engine::AmplitudeClient::Instance();
        client.Attach(outbox, Engine::ServiceConfig{}, Engine::DeviceInfo::Load(dir));
        client.Init("bench-key");
        nlohmann::ordered_json user = nlohmann::ordered_json::parse(kPayload)["user_properties"];
        nlohmann::ordered_json properties = {{"level", 7}, {"win", true}};
        const std::uint64_t allocations = CallerAllocations(outbox, [&] {
            for (auto _ : state) {
                client.ClearUserProperties();
                client.SetUserProperties(user);
                client.LogEvent("game_level_completed", properties);
            }
        });
        state.counters["allocs/event"] = PerIteration(allocations, state);
    });
    Engine::AmplitudeClient::ResetForTests(); // the outbox is gone: the client let go of it by itself
}
BENCHMARK(BM_AmplitudeLogEvent)->Iterations(20000);

} // namespace
