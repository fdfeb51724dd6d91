/*
 * Streams samples behind a 44-byte header that is written twice: at open with a data size of zero,
 * which reserves its place, and at Close with the real size. Write keeps the frame count that
 * Close turns into that size. A null file handle marks the writer as closed.
 */
#include "engine/audio/WavFileWriter.h"

#include <array>
#include <bit>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

template <class T>
void Put(std::array<unsigned char, 44>& header, std::size_t at, T value) {
    // Lowest byte first, whatever the machine's own order: 0xAC44 as 32 bits is stored as 44 AC 00
    // 00.
    for (std::size_t i = 0; i < sizeof(T); ++i) header[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}
} // namespace

WavFileWriter::WavFileWriter(const std::filesystem::path& path) : _buffer(1 << 20) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) throw std::runtime_error("cannot write the audio file " + path.string());
    // Must come before the first write to the stream. The stream uses this buffer until fclose,
    // which the destructor reaches before the members are destroyed.
    std::setvbuf(_file, _buffer.data(), _IOFBF, _buffer.size());
    WriteHeader(0);
}

WavFileWriter::~WavFileWriter() { Close(); }

void WavFileWriter::WriteHeader(std::uint32_t dataBytes) {
    std::array<unsigned char, 44> h{};
    const auto tag = [&h](std::size_t at, const char* text) {
        for (int i = 0; i < 4; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(text[i]);
    };
    tag(0, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36, plus the samples.
    Put<std::uint32_t>(h, 4, 36u + dataBytes);
    tag(8, "WAVE");
    tag(12, "fmt ");
    Put<std::uint32_t>(h, 16, 16u);
    Put<std::uint16_t>(h, 20, 1u); // PCM
    Put<std::uint16_t>(h, 22, kChannels);
    Put<std::uint32_t>(h, 24, AudioClip::kSampleRate);
    Put<std::uint32_t>(h, 28, AudioClip::kSampleRate * kChannels * kBytesPerSample);
    Put<std::uint16_t>(h, 32, kChannels * kBytesPerSample);
    Put<std::uint16_t>(h, 34, 8 * kBytesPerSample);
    tag(36, "data");
    Put<std::uint32_t>(h, 40, dataBytes);
    std::fwrite(h.data(), 1, h.size(), _file);
}

void WavFileWriter::Write(const std::int16_t* stereoFrames, int frames) {
    if (!_file || frames <= 0) return;
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    std::fwrite(stereoFrames, sizeof(std::int16_t) * kChannels, static_cast<std::size_t>(frames), _file);
    _frames += static_cast<std::uint64_t>(frames);
}

void WavFileWriter::Close() {
    if (!_file) return;
    const std::uint64_t bytes = _frames * kChannels * kBytesPerSample;
    std::fflush(_file);
    std::fseek(_file, 0, SEEK_SET);
    // Capped so that the 36 added in WriteHeader cannot wrap the 32-bit size.
    WriteHeader(static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu - 36u)));
    std::fclose(_file);
    _file = nullptr;
}

} // namespace Engine
