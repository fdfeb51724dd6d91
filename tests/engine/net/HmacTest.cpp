/*
 * Compares the hex text of HMAC-SHA256 with published answers, one parameterised test body running
 * once for each key and message.
 */
#include "engine/net/Hmac.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct HmacCase {
    std::string key;
    std::string message;
    const char* expected;
};

class AppsFlyerHmacTest : public testing::TestWithParam<HmacCase> {};

// RFC 4231 test cases 1, 2 and 6 (a key longer than the block size).
TEST_P(AppsFlyerHmacTest, KnownAnswers)
{
    EXPECT_EQ(Hmac::Sha256Hex(GetParam().key, GetParam().message), GetParam().expected);
}

// The count constructor builds keys of repeated raw bytes. SHA-256 has a 64-byte block: the
// 20-byte and 4-byte keys are padded with zeros to fill it, while the 131-byte key is first hashed
// down to 32 bytes.
INSTANTIATE_TEST_SUITE_P(AppsFlyerRfc4231, AppsFlyerHmacTest,
                         testing::Values(HmacCase{std::string(20, '\x0b'), "Hi There",
                                                  "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
                                         HmacCase{"Jefe", "what do ya want for nothing?",
                                                  "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
                                         HmacCase{std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
                                                  "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"}));

} // namespace
} // namespace Engine
