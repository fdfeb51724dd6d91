/*
 * Checks which addresses are handed to the system's opener and what is logged when none is
 * started. A fake program named xdg-open records its arguments, so the tests see what a real
 * opener would receive.
 */
#include "engine/services/WebPage.h"

#include <gtest/gtest.h>

#include "engine/services/ProcessLauncher.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/services/FakeProgram.h"

namespace Engine {
namespace {

class WebPageRefusalTest : public testing::TestWithParam<const char*> {};

TEST_P(WebPageRefusalTest, OnlyHttpsIsOpened)
{
    TestSupport::LogCapture log;
    TestSupport::FakeProgram opener("xdg-open");
    EXPECT_FALSE(WebPage::OpenWebPage(GetParam()));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "only https://"));
    // The return value alone would not show that nothing ran, so the fake's empty argument list is
    // checked as well.
    EXPECT_TRUE(opener.Arguments(std::chrono::milliseconds(50)).empty()) << "the opener was never started";
}

// Other schemes, no address, a missing colon, a space in the host, and text an opener would read
// as an option.
INSTANTIATE_TEST_SUITE_P(WebPageAddresses, WebPageRefusalTest,
                         testing::Values("http://example.com/privacy", "file:///etc/passwd", "javascript:alert(1)", "", "https//example.com",
                                         "https://exa mple.com", "--help"));

// The address reaches the opener as one argument, untouched by any shell.
TEST(WebPageTest, StartsTheOpenerWithTheAddressAsItsArgument)
{
    TestSupport::FakeProgram opener("xdg-open");
    // A shell would split this at & and ; and run the $(...) part, so one unchanged argument shows
    // that no shell was involved.
    const std::string url = "https://example.com/terms?a=1&b=$(touch${IFS}x);c='q'";
    EXPECT_TRUE(WebPage::OpenWebPage(url));
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{url});
    ProcessLauncher::ReapFinished();
}

TEST(WebPageTest, NoOpenerOnTheSystemIsSaidAndReported)
{
    TestSupport::LogCapture log;
    TestSupport::EmptyPath noPrograms;
    EXPECT_FALSE(WebPage::OpenWebPage("https://example.com/privacy"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no xdg-open"));
}

} // namespace
} // namespace Engine
