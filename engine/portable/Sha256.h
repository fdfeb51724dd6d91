#pragma once
// ---------------------------------------------------------------------------
// Sha256: SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104) for the targets
// that have no OpenSSL (the browser build). The desktop build signs through
// OpenSSL; this one is checked against the published test vectors and
// against OpenSSL in the tests, so both targets sign alike.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;
    static constexpr std::size_t kBlockSize = 64;

    Sha256();
    // Adds bytes to the message; may be called any number of times.
    void Update(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);
    static Digest Hmac(std::string_view key, std::string_view message);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, kBlockSize> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0; // bytes added
};

} // namespace Engine
