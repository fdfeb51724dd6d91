#include "engine/net/Hmac.h"

#include "engine/portable/HexText.h"
#include "engine/portable/Sha256.h"

namespace Engine {

// The browser build has no OpenSSL: the engine's own SHA-256, held to the same vectors.
std::string Hmac::Sha256Hex(std::string_view key, std::string_view message)
{
    const Sha256::Digest digest = Sha256::Hmac(key, message);
    return HexText(digest.data(), digest.size());
}

} // namespace Engine
