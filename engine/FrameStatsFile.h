#pragma once
// ---------------------------------------------------------------------------
// FrameStatsFile: one CSV line per drawn frame, `frame,time_s,work_ms`, the
// header line first, for scripts that read how long frames take.
//
// The frame thread only hands a fixed-size record over (no allocation, no
// I/O); a writer thread of its own formats and writes the lines. Should the
// writer fall a whole buffer behind, the newest records are dropped and the
// count is logged when the file closes, rather than the frame waiting.
// ---------------------------------------------------------------------------
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Engine {

class FrameStatsFile {
public:
    struct Record {
        std::int64_t frame = 0; // frames drawn before this one
        double timeSeconds = 0; // real time of the frame's start since the program started
        double workMs = 0;      // the frame's own work, from its start to the end of its buffer swap
    };
    static constexpr std::size_t kCapacity = 4096;

    // Creates (or empties) the file and writes the header; throws std::runtime_error naming the file.
    explicit FrameStatsFile(const std::filesystem::path& file);
    // Writes what is still waiting and closes the file.
    ~FrameStatsFile();
    FrameStatsFile(const FrameStatsFile&) = delete;
    FrameStatsFile& operator=(const FrameStatsFile&) = delete;

    // From the frame thread.
    void Add(const Record& record);

private:
    void WriteLoop();

    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    std::array<Record, kCapacity> _records{};
    std::size_t _head = 0;  // next record to write
    std::size_t _count = 0; // records waiting
    std::uint64_t _dropped = 0;
    bool _stop = false;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _writer;
};

} // namespace Engine
