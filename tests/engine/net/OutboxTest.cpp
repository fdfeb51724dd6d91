#include "engine/net/Outbox.h"

#include <atomic>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/TestEndpoint.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackServer;
using TestSupport::TestEndpoint;

class OutboxTest : public testing::Test {
protected:
    OutboxOptions Options()
    {
        OutboxOptions options;
        options.now = clock.Function();
        options.random = [] { return 0.5; }; // backoff = 75 % of the planned delay
        options.retryBase = 1000ms;
        return options;
    }
    std::unique_ptr<Outbox> Open(OutboxOptions options) { return std::make_unique<Outbox>(dir / "analytics.db", std::move(options)); }
    std::unique_ptr<Outbox> Open() { return Open(Options()); }
    void Register(Outbox& outbox, const std::string& name, std::size_t maxBatch = 10, std::chrono::milliseconds window = 0ms,
                  std::shared_ptr<std::atomic<bool>> ready = nullptr)
    {
        outbox.RegisterService(name, std::make_unique<TestEndpoint>(server.BaseUrl() + "/" + name, maxBatch, window, std::move(ready)));
    }
    static void AppendNumbers(Outbox& outbox, const std::string& service, int from, int to)
    {
        for (int n = from; n < to; ++n) outbox.Append(service, fmt::format("{}-{}", service, n), fmt::format("{{\"n\":{}}}", n));
    }
    // Every number the server took (answered 2xx) for a service, in arrival order.
    std::vector<int> Received(const std::string& service) const
    {
        std::vector<int> numbers;
        for (const auto& request : server.Requests())
            if (request.path == "/" + service + "/collect" && request.status >= 200 && request.status < 300)
                for (int n : TestEndpoint::Numbers(request)) numbers.push_back(n);
        return numbers;
    }
    bool WaitReceived(const std::string& service, std::size_t count)
    {
        return server.WaitFor([&](const auto&) { return Received(service).size() >= count; });
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> out;
        for (int n = from; n < to; ++n) out.push_back(n);
        return out;
    }

    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    TestSupport::FakeClock clock;
    LoopbackServer server;
};

// Full batches go out at once; the rest after the gather window. Each
// service keeps its own order while the services are interleaved.
TEST_F(OutboxTest, BatchesKeepTheOrderOfEachService)
{
    auto outbox = Open();
    Register(*outbox, "a", 10, 10s);
    Register(*outbox, "b", 10, 10s);
    for (int n = 0; n < 25; ++n) {
        AppendNumbers(*outbox, "a", n, n + 1);
        AppendNumbers(*outbox, "b", 100 + n, 101 + n);
    }
    ASSERT_TRUE(outbox->Flush());
    ASSERT_TRUE(WaitReceived("a", 20));
    ASSERT_TRUE(WaitReceived("b", 20));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(Received("a").size(), 20u) << "the last five wait for the gather window";

    clock.Advance(10s);
    outbox->Poke();
    ASSERT_TRUE(WaitReceived("a", 25));
    ASSERT_TRUE(WaitReceived("b", 25));
    EXPECT_EQ(Received("a"), Range(0, 25));
    EXPECT_EQ(Received("b"), Range(100, 125));
    std::vector<std::size_t> sizes;
    for (const auto& request : server.Requests())
        if (request.path == "/a/collect") sizes.push_back(TestEndpoint::Numbers(request).size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
}

struct FailureCase {
    const char* name;
    int status; // 0: nothing listens
};

class OutboxRetryTest : public OutboxTest, public testing::WithParamInterface<FailureCase> {};

// Two failures, then the service is back: the batch is retried after 750 ms
// and then 1500 ms (1 s and 2 s planned, jitter 0.5), never sooner, and every
// event arrives once, in order.
TEST_P(OutboxRetryTest, RetriesWithBackoffUntilTheServiceRecovers)
{
    const FailureCase& failure = GetParam();
    std::atomic<int> failuresLeft{2};
    server.Handle([&](const LoopbackServer::Request&) {
        if (failuresLeft.fetch_sub(1) > 0) return LoopbackServer::Answer{failure.status, "{\"error\":\"busy\"}", {}};
        return LoopbackServer::Answer{};
    });
    if (failure.status == 0) server.Stop();

    auto outbox = Open();
    Register(*outbox, "a");
    AppendNumbers(*outbox, "a", 0, 3);
    auto requestsAfterIdle = [&] {
        EXPECT_TRUE(outbox->WaitUntilIdle());
        return outbox->Stats().requests;
    };
    ASSERT_TRUE(outbox->Flush());
    EXPECT_EQ(requestsAfterIdle(), 1u);
    clock.Advance(740ms);
    EXPECT_EQ(requestsAfterIdle(), 1u);
    clock.Advance(20ms);
    EXPECT_EQ(requestsAfterIdle(), 2u);
    if (failure.status == 0) {
        failuresLeft = 0;
        server.Restart();
    }
    clock.Advance(1480ms);
    EXPECT_EQ(requestsAfterIdle(), 2u);
    clock.Advance(30ms);
    outbox->Poke();
    ASSERT_TRUE(WaitReceived("a", 3));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(Received("a"), Range(0, 3));
    EXPECT_EQ(outbox->Stats().waiting, 0u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "next try in"));
}

INSTANTIATE_TEST_SUITE_P(OutboxFailures, OutboxRetryTest,
                         testing::Values(FailureCase{"ServerError", 500}, FailureCase{"Unavailable", 503},
                                         FailureCase{"TooManyRequests", 429}, FailureCase{"NetworkDown", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutboxTest, A429WaitsAsLongAsTheServiceAsks)
{
    std::atomic<bool> throttled{true};
    server.Handle([&](const LoopbackServer::Request&) {
        if (throttled.exchange(false)) return LoopbackServer::Answer{429, "{}", {{"Retry-After", "7"}}};
        return LoopbackServer::Answer{};
    });
    auto outbox = Open();
    Register(*outbox, "a");
    AppendNumbers(*outbox, "a", 0, 1);
    ASSERT_TRUE(server.WaitForRequests(1));
    ASSERT_TRUE(outbox->WaitUntilIdle()); // the answer is taken in
    clock.Advance(6900ms);
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(outbox->Stats().requests, 1u);
    clock.Advance(200ms);
    outbox->Poke();
    ASSERT_TRUE(WaitReceived("a", 1));
    EXPECT_EQ(server.Count(), 2u);
}

// The main thread's calls never wait for the network: while the service sits
// on a request, appends return and are committed all the same.
TEST_F(OutboxTest, AppendAndFlushReturnWhileTheServiceHasNotAnswered)
{
    server.Hold();
    auto outbox = Open();
    Register(*outbox, "a", 1);
    AppendNumbers(*outbox, "a", 0, 1);
    ASSERT_TRUE(server.WaitForRequests(1));

    AppendNumbers(*outbox, "a", 1, 50);
    EXPECT_TRUE(outbox->Flush());
    EXPECT_EQ(server.Answered(), 0u) << "the calls returned before the service answered";
    EXPECT_EQ(outbox->Stats().waiting, 50u);

    server.Release();
    ASSERT_TRUE(WaitReceived("a", 50));
    EXPECT_EQ(Received("a"), Range(0, 50));
}

// Shut-down cuts off a request still unanswered at its deadline and keeps the
// events; the next start sends them again with the same ids, so the service
// can drop the copy it may already have.
TEST_F(OutboxTest, ShutdownStopsAtItsDeadlineAndTheNextStartResends)
{
    server.Hold();
    {
        auto outbox = Open();
        Register(*outbox, "a");
        AppendNumbers(*outbox, "a", 0, 3);
        ASSERT_TRUE(server.WaitForRequests(1));
        outbox->Shutdown(50ms);
        EXPECT_EQ(server.Answered(), 0u) << "Shutdown returned before the service answered";
    }
    server.Release();
    ASSERT_TRUE(server.WaitFor([&](const auto&) { return server.Answered() == 1; }));

    auto outbox = Open();
    Register(*outbox, "a");
    ASSERT_TRUE(WaitReceived("a", 6));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, requests[1].body) << "the resent batch is the same batch";
    EXPECT_EQ(outbox->Stats().waiting, 0u);
}

// Shut-down does not wait for batches to fill: what can go out in time goes out.
TEST_F(OutboxTest, ShutdownSendsWhatWaitsForTheGatherWindow)
{
    auto outbox = Open();
    Register(*outbox, "a", 10, std::chrono::hours(1));
    AppendNumbers(*outbox, "a", 0, 4);
    ASSERT_TRUE(outbox->Flush());
    outbox->Shutdown(5s);
    EXPECT_EQ(Received("a"), Range(0, 4));
}

// Without its keys a service's events wait; they go once the keys come.
TEST_F(OutboxTest, EventsWaitUntilTheServiceIsReady)
{
    auto ready = std::make_shared<std::atomic<bool>>(false);
    auto outbox = Open();
    Register(*outbox, "a", 10, 0ms, ready);
    AppendNumbers(*outbox, "a", 0, 5);
    AppendNumbers(*outbox, "unregistered", 0, 2);
    ASSERT_TRUE(outbox->Flush());
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(outbox->Stats().waiting, 7u);

    *ready = true;
    outbox->Poke();
    ASSERT_TRUE(WaitReceived("a", 5));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(outbox->Stats().waiting, 2u) << "the unregistered service's events stay";
}

TEST_F(OutboxTest, TheBoundDropsTheOldestAndLogsHowMany)
{
    auto outbox = Open();
    AppendNumbers(*outbox, "a", 0, 10005);
    ASSERT_TRUE(outbox->Flush(30s));
    EXPECT_EQ(outbox->Stats().waiting, 10000u);
    EXPECT_EQ(outbox->Stats().dropped, 5u);
    std::size_t logged = 0;
    for (const std::string& line : log.Matching(LogLevel::Warning, "oldest")) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, std::regex("dropped the (\\d+) oldest \\(a: (\\d+)\\)"))) << line;
        logged += std::stoul(match[1]);
    }
    EXPECT_EQ(logged, 5u);

    Register(*outbox, "a", 1000);
    ASSERT_TRUE(WaitReceived("a", 10000));
    EXPECT_EQ(Received("a"), Range(5, 10005));
}

// A row the endpoint cannot use is dropped with a log line; it does not block the rest.
TEST_F(OutboxTest, ADamagedRowIsDroppedAndTheRestDelivered)
{
    auto outbox = Open();
    Register(*outbox, "a");
    AppendNumbers(*outbox, "a", 0, 1);
    outbox->Append("a", "a-broken", "not json");
    AppendNumbers(*outbox, "a", 1, 2);
    ASSERT_TRUE(outbox->Flush());
    ASSERT_TRUE(WaitReceived("a", 2));
    EXPECT_EQ(Received("a"), Range(0, 2));
    EXPECT_TRUE(log.Has(LogLevel::Error, "a-broken"));
}

// A file that is not a database is kept aside, never deleted, and a new one starts.
TEST_F(OutboxTest, AnUnusableFileIsMovedAside)
{
    std::ofstream(dir / "analytics.db") << "this is not a database, but someone's data";
    auto outbox = Open();
    Register(*outbox, "a");
    AppendNumbers(*outbox, "a", 0, 2);
    ASSERT_TRUE(WaitReceived("a", 2));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "was moved to"));
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        kept |= entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0;
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace Engine
