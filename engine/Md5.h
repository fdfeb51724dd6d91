#pragma once
// ---------------------------------------------------------------------------
// Md5: the digest the outside services ask for (hashed ids, request
// signatures). Computed by OpenSSL; digests are never written by hand here.
// Not for security: MD5 only matches what the services expect.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

// 32 lower-case hex digits of the MD5 of the bytes (which may contain NULs).
// Throws std::runtime_error if OpenSSL offers no MD5 (a FIPS-only build).
std::string Md5Hex(std::string_view bytes);

} // namespace Engine
