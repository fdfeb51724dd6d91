/*
 * Computes SHA-256 digests and HMACs of byte strings, in pieces or in one call. Update passes full
 * blocks to Compress, which folds them into _state, and keeps the remainder in _buffer. Finish
 * pushes the padding through Update and reads the digest out of _state. That leaves the padding
 * mixed into the object, so another message needs a new Sha256, as Of and Hmac do.
 */
#include "engine/portable/Sha256.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01,
    0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
    0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t LoadBigEndian(const std::uint8_t* p)
{
    // Built from single bytes, so neither the machine's byte order nor the pointer's alignment
    // matters: 61 62 63 80 in hex gives 0x61626380.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

} // namespace

Sha256::Sha256() : _state(kInitial) {}

void Sha256::Compress(const std::uint8_t* block)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(block + 4 * i);
    // Stretches the block's 16 words to one per round. The sums here and below rely on unsigned
    // arithmetic wrapping at 32 bits.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    std::uint32_t e = _state[4], f = _state[5], g = _state[6], h = _state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Shifted from the far end so each variable takes its neighbour's old value; e needs d
        // before d is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The rounds worked on copies; adding them to the old state chains this block to those before
    // it.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
    _state[5] += f;
    _state[6] += g;
    _state[7] += h;
}

void Sha256::Update(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t size = bytes.size();
    _length += size;
    if (_buffered > 0) {
        // Tops up a part-filled block first. With 10 bytes held and 100 arriving, 54 complete the
        // block and the other 46 end up in the buffer.
        const std::size_t take = std::min(size, kBlockSize - _buffered);
        std::memcpy(_buffer.data() + _buffered, data, take);
        _buffered += take;
        data += take;
        size -= take;
        if (_buffered < kBlockSize) return;
        Compress(_buffer.data());
        _buffered = 0;
    }
    for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) Compress(data);
    if (size > 0) std::memcpy(_buffer.data(), data, size);
    // Always less than a block here, which the next Update and the padding in Finish count on.
    _buffered = size;
}

Sha256::Digest Sha256::Finish()
{
    // The message, a one bit, zeros up to 56 bytes into a block, then the length in bits.
    const std::uint64_t bits = _length * 8;
    std::uint8_t padding[kBlockSize + 8] = {0x80};
    // This count includes the 0x80 byte. With 3 bytes held it is 53, and 3 + 53 + 8 fills one
    // block; with 60 held the length no longer fits, so it is 60 and two blocks are filled. The
    // largest case, 56 held, gives 64 and needs the whole array.
    const std::size_t zeros = (_buffered < 56 ? 56 - _buffered : 120 - _buffered);
    for (int i = 0; i < 8; ++i) padding[zeros + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    // Update adds the padding to _length too, so the bit count had to be taken beforehand. The
    // total is a whole number of blocks, so nothing stays in the buffer.
    Update(std::string_view(reinterpret_cast<const char*>(padding), zeros + 8));
    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(_state[i] >> (24 - 8 * j));
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view bytes)
{
    Sha256 sha;
    sha.Update(bytes);
    return sha.Finish();
}

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message)
{
    // A key longer than a block is hashed first; a shorter one is padded with zeros.
    std::array<std::uint8_t, kBlockSize> block{};
    // A key of exactly one block is used as it stands. A hashed key fills only the first 32 bytes.
    if (key.size() > kBlockSize) {
        const Digest hashed = Of(key);
        std::memcpy(block.data(), hashed.data(), hashed.size());
    } else if (!key.empty()) {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<std::uint8_t, kBlockSize> inner;
    std::array<std::uint8_t, kBlockSize> outer;
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        // Two different masks make two separate keys from one, for the inner and outer hash.
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    Sha256 first;
    first.Update(std::string_view(reinterpret_cast<const char*>(inner.data()), inner.size()));
    first.Update(message);
    const Digest innerDigest = first.Finish();
    // The outer hash covers 96 bytes, the masked key block and the inner digest, however long the
    // message was.
    Sha256 second;
    second.Update(std::string_view(reinterpret_cast<const char*>(outer.data()), outer.size()));
    second.Update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return second.Finish();
}

} // namespace Engine
