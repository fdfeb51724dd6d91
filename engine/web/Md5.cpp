#include "engine/Md5.h"

#include "engine/portable/HexText.h"
#include "engine/portable/Md5Digest.h"

namespace Engine {

// The browser build has no OpenSSL: the engine's own MD5, held to the same vectors.
std::string Md5Hex(std::string_view bytes)
{
    const Md5Digest::Digest digest = Md5Digest::Of(bytes);
    return HexText(digest.data(), digest.size());
}

} // namespace Engine
