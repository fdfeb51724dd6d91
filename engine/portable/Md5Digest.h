#pragma once
// ---------------------------------------------------------------------------
// Md5Digest: MD5 (RFC 1321) for the targets that have no OpenSSL (the browser
// build), so hashed ids and signatures come out as on the desktop, where
// OpenSSL computes them. Checked against RFC 1321's vectors and against
// OpenSSL in the tests. Not for security: only what the services expect.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

class Md5Digest {
public:
    using Digest = std::array<std::uint8_t, 16>;
    static Digest Of(std::string_view bytes);
};

} // namespace Engine
