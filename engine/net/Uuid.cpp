/*
 * Draws 64-bit words from a generator private to the calling thread and writes them out as hex
 * digits, either as a version 4 UUID or as a plain run of 32. Since no generator is shared,
 * drawing takes no lock. Checking a text looks at its layout alone, not at its version digit.
 */
#include "engine/net/Uuid.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <random>

#include "engine/Random.h"

namespace Engine {

namespace {

Random& ThreadRandom()
{
    // Seeded once per thread, on its first draw; mixing in the clock helps seeds differ where
    // random_device repeats itself.
    thread_local Random random([] {
        std::random_device device;
        uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
        return seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return random;
}

void AppendHex(std::string& out, uint64_t bits, int digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Highest digit first and leading zeros kept: bits 0x1f with 4 digits give 001f.
    for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(bits >> (i * 4)) & 0xf]);
}

} // namespace

std::string Uuid::NewV4()
{
    uint64_t high = ThreadRandom().NextU64();
    uint64_t low = ThreadRandom().NextU64();
    high = (high & ~0xf000ull) | 0x4000ull;                      // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xc000ull << 48)) | (0x8000ull << 48);        // RFC 4122 variant
    std::string out;
    out.reserve(36);
    AppendHex(out, high >> 32, 8);
    out.push_back('-');
    AppendHex(out, (high >> 16) & 0xffff, 4);
    out.push_back('-');
    AppendHex(out, high & 0xffff, 4);
    out.push_back('-');
    AppendHex(out, low >> 48, 4);
    out.push_back('-');
    AppendHex(out, low & 0xffffffffffffull, 12);
    return out;
}

std::string Uuid::NewHex32()
{
    std::string out;
    out.reserve(32);
    AppendHex(out, ThreadRandom().NextU64(), 16);
    AppendHex(out, ThreadRandom().NextU64(), 16);
    return out;
}

bool Uuid::IsUuid(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace Engine
