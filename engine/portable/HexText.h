#pragma once
// HexText: bytes as lower-case hex digits, two per byte, the form digests are compared in.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

inline std::string HexText(const std::uint8_t* bytes, std::size_t count)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 0x0f];
    }
    return hex;
}

} // namespace Engine
