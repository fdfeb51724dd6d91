/*
 * Hands frame records from the frame thread to a writer thread through a ring buffer guarded by
 * one mutex. Add stores a record under the lock; WriteLoop moves all waiting records into its own
 * batch, then formats and writes them with the lock released, so file I/O never holds up Add. The
 * destructor stops and joins the writer before it closes the file.
 */
#include "engine/FrameStatsFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"

namespace Engine {

namespace {
// The writer wakes when this much is waiting, or at the latest this often.
constexpr std::size_t kBatch = 64;
constexpr auto kWriteEvery = std::chrono::milliseconds(500);
} // namespace

FrameStatsFile::FrameStatsFile(const std::filesystem::path& file) : _path(file) {
    _file = std::fopen(file.string().c_str(), "w");
    if (!_file) throw std::runtime_error(fmt::format("cannot write the frame statistics to {}: {}", file.string(),
                                                     std::strerror(errno)));
    std::fputs("frame,time_s,work_ms\n", _file);
    // Started last, once the header is written, so the two threads never write to the file at the
    // same time.
    _writer = std::thread([this] { WriteLoop(); });
}

FrameStatsFile::~FrameStatsFile() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _writer.join();
    if (std::fclose(_file) != 0) Log::Warning(fmt::format("frame statistics: {} could not be finished", _path.string()));
    if (_dropped > 0)
        Log::Warning(fmt::format("frame statistics: {} frames were not written to {} (the writer fell behind)",
                                 _dropped, _path.string()));
}

void FrameStatsFile::Add(const Record& record) {
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        if (_count == kCapacity) {
            ++_dropped;
            return;
        }
        // The slot wraps round: with _head 4090 and _count 10 the record goes to 4100 % 4096 = 4.
        _records[(_head + _count) % kCapacity] = record;
        // True only for the record that brings the count to 64, so a growing backlog does not
        // notify on every frame.
        wake = ++_count == kBatch;
    }
    if (wake) _wake.notify_one();
}

void FrameStatsFile::WriteLoop() {
    std::vector<Record> batch;
    batch.reserve(kCapacity);
    fmt::memory_buffer text;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(_mutex);
            _wake.wait_for(lock, kWriteEvery, [this] { return _stop || _count >= kBatch; });
            for (; _count > 0; --_count, _head = (_head + 1) % kCapacity) batch.push_back(_records[_head]);
            // Read under the same lock as the drain, so everything added before the stop is in the
            // batch written before the loop returns.
            stopping = _stop;
        }
        text.clear();
        for (const Record& r : batch) fmt::format_to(std::back_inserter(text), "{},{:.4f},{:.3f}\n", r.frame, r.timeSeconds, r.workMs);
        batch.clear();
        if (text.size() > 0) {
            std::fwrite(text.data(), 1, text.size(), _file);
            std::fflush(_file);
        }
        if (stopping) return;
    }
}

} // namespace Engine
