#pragma once
// Small helpers shared by the network and service client tests: a clock the
// test moves by hand, a capture of every log line (from any thread), and a
// pump for work handed to the main thread.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace TestSupport {

class FakeClock {
public:
    std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(_ns.load())); }
    void Advance(std::chrono::milliseconds by) { _ns += std::chrono::duration_cast<std::chrono::nanoseconds>(by).count(); }
    std::function<std::chrono::steady_clock::time_point()> Function() const
    {
        return [this] { return Now(); };
    }

private:
    std::atomic<int64_t> _ns{std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::hours(1)).count()};
};

class LogCapture {
public:
    LogCapture()
    {
        Engine::Log::SetConsole(false);
        _sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, line});
        });
    }
    ~LogCapture()
    {
        Engine::Log::RemoveSink(_sink);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<Engine::LogLevel, std::string>> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // Lines at that level holding the text.
    std::vector<std::string> Matching(Engine::LogLevel level, const std::string& part) const
    {
        std::vector<std::string> found;
        for (const auto& [l, line] : Lines())
            if (l == level && line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }
    bool Has(Engine::LogLevel level, const std::string& part) const { return !Matching(level, part).empty(); }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
    int _sink = 0;
};

// Polls pred (for state that no server notification announces).
inline bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs what other threads posted to the main thread until pred holds.
inline bool PumpMainThreadUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        Engine::MainThread::RunPending();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Engine::MainThread::RunPending();
    return pred();
}

} // namespace TestSupport
