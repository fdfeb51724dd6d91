// A process killed with SIGKILL at a random moment loses no event whose
// Append had returned and whose Flush had returned true (the documented
// guarantee); what it had in flight comes again with the same id.
#include "engine/net/Outbox.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/TestEndpoint.h"
#include "tests/support/TempDir.h"

extern "C" char** environ;

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackServer;
using TestSupport::TestEndpoint;

// The child appends events n, n+1, ... in small groups, flushes after each
// group and then writes the group's last number to the pipe. It never returns.
[[noreturn]] void RunChild(const std::filesystem::path& file, const std::string& url, int first, int ackFd)
{
    OutboxOptions options;
    options.gatherWindow = 0ms;
    options.retryBase = 5ms;
    Outbox outbox(file, options);
    outbox.RegisterService("a", std::make_unique<TestEndpoint>(url, 7, 0ms, nullptr));
    for (int n = first;; ) {
        int group = 1 + n % 4;
        for (int i = 0; i < group; ++i, ++n) outbox.Append("a", fmt::format("a-{}", n), fmt::format("{{\"n\":{}}}", n));
        if (!outbox.Flush(10s)) _exit(3);
        int last = n - 1;
        if (write(ackFd, &last, sizeof last) != sizeof last) _exit(4);
    }
}

// The child's side: a fresh process of this test binary (started by the test
// below; a plain fork of a process with running threads could inherit a lock
// some thread held), told what to do through its environment.
TEST(OutboxCrashTest, DISABLED_ChildAppendsUntilKilled)
{
    const char* file = std::getenv("OUTBOX_CRASH_FILE");
    const char* url = std::getenv("OUTBOX_CRASH_URL");
    const char* first = std::getenv("OUTBOX_CRASH_FIRST");
    const char* fd = std::getenv("OUTBOX_CRASH_FD");
    if (!file || !url || !first || !fd) GTEST_SKIP() << "only run by KillAtRandomMomentsLosesNoFlushedEvent";
    Log::SetConsole(false);
    RunChild(file, url, std::atoi(first), std::atoi(fd));
}

// Starts the child role in a new process; its acknowledgements arrive on the returned descriptor.
pid_t StartChild(const std::filesystem::path& file, const std::string& url, int first, int& readFd)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return -1;
    self[length] = 0;
    std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests", "--gtest_filter=OutboxCrashTest.DISABLED_ChildAppendsUntilKilled"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("OUTBOX_CRASH_FILE=" + file.string());
    env.push_back("OUTBOX_CRASH_URL=" + url);
    env.push_back(fmt::format("OUTBOX_CRASH_FIRST={}", first));
    env.push_back(fmt::format("OUTBOX_CRASH_FD={}", fds[1]));
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        execve(self, argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    readFd = fds[0];
    return child;
}

TEST(OutboxCrashTest, KillAtRandomMomentsLosesNoFlushedEvent)
{
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    LoopbackServer server;
    const std::filesystem::path file = dir / "analytics.db";
    Random random(20240611);
    std::vector<std::pair<int, int>> owed; // per child: first number, last acknowledged number
    int next = 0;

    for (int round = 0; round < 4; ++round) {
        int ackFd = -1;
        pid_t child = StartChild(file, server.BaseUrl() + "/a", next, ackFd);
        ASSERT_GT(child, 0);
        // Kill after a random number of acknowledgements, so at a random
        // point of writing, sending or deleting.
        int acked = next - 1;
        int wanted = random.Range(5, 60);
        for (int got = 0; got < wanted; ++got) {
            pollfd ready{ackFd, POLLIN, 0};
            int last = 0;
            if (poll(&ready, 1, 10000) <= 0 || read(ackFd, &last, sizeof last) != sizeof last) break;
            acked = last;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 3000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int last = 0;
        while (read(ackFd, &last, sizeof last) == sizeof last) acked = last; // acknowledged just before the kill
        close(ackFd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself (status " << status << ")";
        ASSERT_GE(acked, next) << "the child acknowledged nothing";
        owed.emplace_back(next, acked);
        next = acked + 1000; // leaves room for what was appended but never acknowledged
    }

    // The next start delivers everything still waiting.
    OutboxOptions options;
    options.gatherWindow = 0ms;
    Outbox outbox(file, options);
    outbox.RegisterService("a", std::make_unique<TestEndpoint>(server.BaseUrl() + "/a", 50, 0ms, nullptr));
    auto end = std::chrono::steady_clock::now() + 20s;
    do {
        ASSERT_TRUE(outbox.WaitUntilIdle()); // the first idle pass comes after the file was read
    } while (outbox.Stats().waiting > 0 && std::chrono::steady_clock::now() < end);
    EXPECT_EQ(outbox.Stats().waiting, 0u);

    std::set<int> delivered;
    std::vector<int> firstSeen;
    for (const auto& request : server.Requests())
        for (int n : TestEndpoint::Numbers(request))
            if (delivered.insert(n).second) firstSeen.push_back(n);
    std::vector<int> lost;
    for (const auto& [first, last] : owed)
        for (int n = first; n <= last; ++n)
            if (!delivered.count(n)) lost.push_back(n);
    EXPECT_TRUE(lost.empty()) << "lost " << lost.size() << " acknowledged events, the first " << lost.front();
    EXPECT_TRUE(std::is_sorted(firstSeen.begin(), firstSeen.end())) << "events arrived out of order";
}

} // namespace
} // namespace Engine
