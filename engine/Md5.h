#pragma once
// ---------------------------------------------------------------------------
// Md5: the digest the outside services ask for (hashed ids, request
// signatures). OpenSSL computes it on the desktop; the browser build, which has
// no OpenSSL, uses Md5Digest, held to the same vectors.
// Not for security: MD5 only matches what the services expect.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

// 32 lower-case hex digits of the MD5 of the bytes (which may contain NULs).
// Throws std::runtime_error if OpenSSL offers no MD5 (a FIPS-only desktop build).
std::string Md5Hex(std::string_view bytes);

} // namespace Engine
