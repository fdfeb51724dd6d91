#pragma once
// ---------------------------------------------------------------------------
// Hmac: keyed message signatures, as services that sign requests with a
// shared key expect them (AppsFlyer signs the exact body bytes with the dev
// key). OpenSSL does the digest on the desktop, Sha256 in the browser build.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

class Hmac {
public:
    // HMAC-SHA256 of message under key, as 64 lower-case hex digits.
    static std::string Sha256Hex(std::string_view key, std::string_view message);
};

} // namespace Engine
