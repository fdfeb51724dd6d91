// The engine's own SHA-256, HMAC-SHA256 and MD5 (the browser build's digests) against the
// published vectors, and against OpenSSL, which signs on the desktop: both targets must sign
// and hash alike.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/Md5.h"
#include "engine/net/Hmac.h"
#include "engine/portable/HexText.h"
#include "engine/portable/Md5Digest.h"
#include "engine/portable/Sha256.h"

namespace Engine {
namespace {

using namespace std::string_view_literals;

// Turns the raw digest into hex so it compares directly with the published strings and a mismatch
// prints readably; 32 bytes become 64 characters.
std::string Sha256Text(std::string_view bytes)
{
    const Sha256::Digest digest = Sha256::Of(bytes);
    return HexText(digest.data(), digest.size());
}

std::string HmacText(std::string_view key, std::string_view message)
{
    const Sha256::Digest digest = Sha256::Hmac(key, message);
    return HexText(digest.data(), digest.size());
}

// Same shape as the SHA-256 helpers, but the 16-byte digest gives 32 characters, the form Md5Hex
// is compared in below.
std::string Md5Text(std::string_view bytes)
{
    const Md5Digest::Digest digest = Md5Digest::Of(bytes);
    return HexText(digest.data(), digest.size());
}

TEST(DigestTest, Sha256OfTheFipsVectors)
{
    EXPECT_EQ(Sha256Text(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Text("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes leave no room in a 64-byte block for the 0x80 marker and the 8-byte length,
    // so the padding runs into a second block.
    EXPECT_EQ(Sha256Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes is exactly 15625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(Sha256Text(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(DigestTest, Sha256InPiecesIsTheWhole)
{
    // Pieces that straddle the block edge and the padding's length field.
    const std::string message(200, 'x');
    // With 55 bytes the marker and length just fit (55 + 1 + 8 = 64), with 56 they don't; 63, 64
    // and 65 surround the block edge. Cuts at 0 and 200 make one of the two pieces empty.
    for (std::size_t cut : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 128u, 200u}) {
        Sha256 sha;
        sha.Update(std::string_view(message).substr(0, cut));
        // At cut 200 the start equals the size, which substr accepts and answers with an empty
        // view; a larger cut would throw.
        sha.Update(std::string_view(message).substr(cut));
        const Sha256::Digest digest = sha.Finish();
        EXPECT_EQ(HexText(digest.data(), digest.size()), Sha256Text(message)) << "cut at " << cut;
    }
}

TEST(DigestTest, HmacOfTheRfc4231Vectors)
{
    struct Case {
        std::string key;
        std::string message;
        const char* mac;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // Keys longer than a block are hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) EXPECT_EQ(HmacText(c.key, c.message), c.mac) << c.message;
}

TEST(DigestTest, Md5OfTheRfc1321Vectors)
{
    struct Case {
        std::string_view input;
        const char* digest;
    };
    // The inputs are 0, 1, 3, 14, 26, 62 and 80 bytes long: at 62 only the padding spills into a
    // second block, at 80 the message itself does.
    for (Case c : {Case{""sv, "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a"sv, "0cc175b9c0f1b6a831c399e269772661"},
                   Case{"abc"sv, "900150983cd24fb0d6963f7d28e17f72"}, Case{"message digest"sv, "f96b697d7cb7938d525a2f31aaf161d0"},
                   Case{"abcdefghijklmnopqrstuvwxyz"sv, "c3fcd3d76192e4007dfb496cca67e13b"},
                   Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"sv, "d174ab98d277d9f5a5611c2c9f419d9f"},
                   Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890"sv,
                        "57edf4a22be3c955ac49da2e2107b67a"}})
        EXPECT_EQ(Md5Text(c.input), c.digest) << c.input;
}

TEST(DigestTest, SameAsOpenSslAtEveryLengthRoundTheBlockEdges)
{
    // Every message length up to three blocks, with keys short, a block long and longer.
    std::string message;
    // At the top of each pass the message holds exactly `length` bytes, since one byte is appended
    // at the end of the pass.
    for (int length = 0; length <= 192; ++length) {
        // HMAC fills keys of up to 64 bytes with zeros to a full block and hashes longer ones
        // first, so 64 and 65 sit on either side of that switch.
        for (std::size_t keyLength : {0u, 3u, 64u, 65u, 100u}) {
            const std::string key(keyLength, static_cast<char>('k' + length % 7));
            ASSERT_EQ(HmacText(key, message), Hmac::Sha256Hex(key, message)) << length << " bytes, key of " << keyLength;
        }
        ASSERT_EQ(Md5Text(message), Md5Hex(message)) << length << " bytes";
        // The cast keeps the low byte: length 7 gives 259, stored as 3. As 37 is odd, no byte
        // value repeats within 256 steps, so swapped or misplaced bytes would change the digest.
        message += static_cast<char>(length * 37);
    }
}

} // namespace
} // namespace Engine
