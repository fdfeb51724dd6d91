#pragma once
// ---------------------------------------------------------------------------
// WavFileWriter: writes 16-bit PCM stereo at 44.1 kHz into a RIFF/WAVE file.
// The header's sizes are written as zero at open and filled in at Close, so a
// run that stops early still leaves a file whose header can be repaired.
// Writes go through a 1 MB buffer, so a frame's few kilobytes only copy.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace Engine {

class WavFileWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    explicit WavFileWriter(const std::filesystem::path& path);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    void Write(const std::int16_t* stereoFrames, int frames);
    // Fills in the header's sizes and closes the file; later calls do nothing.
    void Close();
    std::uint64_t FramesWritten() const { return _frames; }

private:
    void WriteHeader(std::uint32_t dataBytes);
    std::FILE* _file = nullptr;
    std::vector<char> _buffer;
    std::uint64_t _frames = 0;
};

} // namespace Engine
