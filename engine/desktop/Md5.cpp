/*
 * Hashes the bytes in one OpenSSL call and passes exactly the digest length it reports to HexText;
 * a failed call throws.
 */
#include "engine/Md5.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "engine/portable/HexText.h"

namespace Engine {

std::string Md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available from OpenSSL");
    return HexText(digest, length);
}

} // namespace Engine
