/*
 * Computes a keyed SHA-256 digest through OpenSSL and returns it as hex text, or an empty string
 * when OpenSSL reports failure.
 */
#include "engine/net/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/portable/HexText.h"

namespace Engine {

std::string Hmac::Sha256Hex(std::string_view key, std::string_view message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty key still needs a valid pointer for OpenSSL.
    static const unsigned char kNoKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : static_cast<const void*>(key.data());
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), digest, &length))
        return {};
    // OpenSSL sets length to the bytes written, 32 for SHA-256, though the buffer fits larger
    // digests.
    return HexText(digest, length);
}

} // namespace Engine
