/*
 * Checks which addresses may be contacted and how HttpClient reports answers, refusals and
 * failures. The address tests only parse text; the client tests send real requests to a
 * LoopbackServer in the same process. They compare what Send returned with what the server
 * recorded, so a refusal can be told from a request that went out and failed.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include "engine/net/Url.h"
#include "tests/engine/net/LoopbackServer.h"

namespace Engine {
namespace {

using TestSupport::LoopbackServer;

struct UrlCase {
    const char* url;
    bool allowed;
};

class HttpUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(HttpUrlTest, PlainHttpOnlyToLoopback)
{
    std::string why;
    EXPECT_EQ(Url::IsAllowed(GetParam().url, why), GetParam().allowed) << GetParam().url << ": " << why;
    // A refusal must also give a reason, since callers have no other hint of which rule the
    // address broke.
    if (!GetParam().allowed) {
        EXPECT_FALSE(why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(HttpAddresses, HttpUrlTest,
                         testing::Values(UrlCase{"https://api2.amplitude.com/2/httpapi", true}, UrlCase{"HTTPS://Example.com", true},
                                         UrlCase{"http://127.0.0.1:8080/x", true}, UrlCase{"http://127.200.3.4", true},
                                         UrlCase{"http://localhost:9/", true}, UrlCase{"http://[::1]:9/", true},
                                         UrlCase{"http://example.com/collect", false}, UrlCase{"http://127.0.0.1.example.com/", false},
                                         UrlCase{"http://10.0.0.1/", false}, UrlCase{"http://128.0.0.1/", false},
                                         UrlCase{"http://user@127.0.0.1/", false}, UrlCase{"ftp://127.0.0.1/", false},
                                         UrlCase{"https://exa mple.com/", false}, UrlCase{"https://example.com:99999/", false},
                                         UrlCase{"example.com", false}, UrlCase{"", false}));

TEST(HttpUrlParseTest, SplitsTheParts)
{
    std::optional<Url> url = Url::Parse("http://[::1]:8080/mp/collect?a=1&b=2#top");
    ASSERT_TRUE(url);
    // The brackets only separate the IPv6 address from the port, so they are not part of the host.
    // The fragment after # ends up in neither path nor query.
    EXPECT_EQ(url->Host(), "::1");
    EXPECT_EQ(url->Port(), 8080);
    EXPECT_EQ(url->Path(), "/mp/collect");
    EXPECT_EQ(url->Query(), "a=1&b=2");
    EXPECT_TRUE(url->IsLoopbackHost());
}

class HttpClientTest : public testing::Test {
protected:
    // Listens on a free port from construction. Declared before the client, it is destroyed after
    // it.
    LoopbackServer server;
    HttpClient client{std::chrono::seconds(5)};
};

TEST_F(HttpClientTest, PostsHeadersAndBodyAndReturnsTheAnswer)
{
    server.Handle([](const LoopbackServer::Request& request) {
        // Status 201 differs from the server's default of 200, and the echo shows that the body
        // arrived whole.
        return LoopbackServer::Answer{201, "echo:" + request.body, {{"X-Answer", "yes"}}};
    });
    HttpRequest request;
    request.url = server.BaseUrl() + "/path?q=1";
    request.headers = {{"Authorization", "abc"}, {"Content-Type", "application/json"}};
    request.body = "{\"a\":1}";
    HttpResponse response = client.Send(request);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "echo:{\"a\":1}");
    EXPECT_EQ(response.Header("x-answer"), "yes");
    ASSERT_EQ(server.Count(), 1u);
    // Requests returns a copy that dies with this statement, so the element is copied too; a
    // reference would dangle.
    auto received = server.Requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/path");
    EXPECT_EQ(received.Param("q"), "1");
    EXPECT_EQ(received.Header("Authorization"), "abc");
}

TEST_F(HttpClientTest, RefusesPlainHttpElsewhereWithoutSending)
{
    HttpRequest request;
    request.url = "http://collector.example.invalid/collect";
    HttpResponse response = client.Send(request);
    EXPECT_FALSE(response.Answered());
    // Names under .invalid never resolve, so an error starting with "refused" shows that the
    // address rule acted, not a failed lookup.
    EXPECT_EQ(response.error.rfind("refused", 0), 0u) << response.error;
}

TEST_F(HttpClientTest, NothingListeningIsANetworkError)
{
    // Stop keeps the port number, so BaseUrl still names the port that has just closed.
    server.Stop();
    HttpRequest request;
    request.url = server.BaseUrl() + "/x";
    HttpResponse response = client.Send(request);
    EXPECT_FALSE(response.Answered());
    EXPECT_FALSE(response.error.empty());
}

// A redirect could lead a request, with its keys, to another address.
TEST_F(HttpClientTest, DoesNotFollowRedirects)
{
    server.Handle([&](const LoopbackServer::Request&) {
        // The target is this same server, so a followed redirect would show up as a second
        // request.
        return LoopbackServer::Answer{302, "", {{"Location", server.BaseUrl() + "/elsewhere"}}};
    });
    HttpRequest request;
    request.url = server.BaseUrl() + "/x";
    EXPECT_EQ(client.Send(request).status, 302);
    EXPECT_EQ(server.Count(), 1u);
}

TEST_F(HttpClientTest, KeepWaitingCanAbandonASlowRequest)
{
    server.Hold();
    HttpRequest request;
    request.url = server.BaseUrl() + "/slow";
    int polls = 0;
    // Polls count only once the request has arrived: the first two return true and the third
    // returns false, so the client gives up on a request the server is already holding.
    HttpResponse response = client.Send(request, [&] { return server.Count() == 0 || ++polls < 3; });
    EXPECT_FALSE(response.Answered());
    EXPECT_NE(response.error.find("abandoned"), std::string::npos);
    // Checked before Release, after which the held handler finishes and counts its answer.
    EXPECT_EQ(server.Answered(), 0u);
    server.Release();
}

TEST_F(HttpClientTest, RefusesHeadersThatWouldSplitTheRequest)
{
    HttpRequest request;
    request.url = server.BaseUrl() + "/x";
    // CR LF ends a header line, so this value would put a second header on the wire. The zero
    // count shows that nothing was sent.
    request.headers = {{"X-Key", "a\r\nX-Injected: 1"}};
    EXPECT_FALSE(client.Send(request).Answered());
    EXPECT_EQ(server.Count(), 0u);
}

} // namespace
} // namespace Engine
