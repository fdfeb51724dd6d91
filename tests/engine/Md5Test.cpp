#include "engine/Md5.h"

#include <string_view>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::string_view_literals;

TEST(Md5Test, KnownDigests)
{
    struct Case {
        std::string_view input;
        const char* digest;
    };
    for (Case c : {Case{""sv, "d41d8cd98f00b204e9800998ecf8427e"},
                   Case{"abc"sv, "900150983cd24fb0d6963f7d28e17f72"},
                   Case{"The quick brown fox jumps over the lazy dog"sv, "9e107d9d372bb6826bd81d3542a419d6"},
                   // The NUL is part of the input: the length comes from the view, not from a C string.
                   Case{"a\0b"sv, "70350f6027bce3713f6b76473084309b"}}) {
        EXPECT_EQ(Md5Hex(c.input), c.digest) << "input of " << c.input.size() << " bytes";
    }
}

} // namespace
} // namespace Engine
