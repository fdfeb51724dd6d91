#pragma once
// ---------------------------------------------------------------------------
// HttpClient: one HTTP(S) request at a time, for the outbox's lanes: over
// libcurl on the desktop, over the browser's fetch in the web build (where a
// lane is a worker thread, so the request may wait for its answer there).
//
// A request either gets an answer (any status, with its body and headers) or
// a network error in words; it never throws and never logs, because only the
// caller knows which parts of an address or an answer are secret. A caller
// that must stay responsive during a slow request (the sender commits newly
// appended events meanwhile) passes keepWaiting: it runs every few
// milliseconds while the transfer is under way and may abandon it.
//
// Addresses follow Url::IsAllowed (https://, or http:// to loopback only);
// redirects are never followed, so an answer cannot lead a request, with its
// keys, anywhere else. Not thread-safe: one client per thread.
// ---------------------------------------------------------------------------
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct HttpRequest {
    std::string method = "POST"; // "POST" or "GET"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;                                            // 0 when no answer came
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case
    std::string error;                                         // why no answer came

    bool Answered() const { return status != 0; }
    // The first header of that name (any case), "" when absent.
    std::string Header(std::string_view name) const;
};

class HttpClient {
public:
    using KeepWaiting = std::function<bool()>;

    static constexpr std::size_t kMaxAnswerBytes = 4u << 20; // a longer answer is treated as a network error

    explicit HttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(20),
                        std::chrono::milliseconds pollInterval = std::chrono::milliseconds(5));
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Runs the request to its end, its timeout, or until keepWaiting says no.
    HttpResponse Send(const HttpRequest& request, const KeepWaiting& keepWaiting = {});

private:
    // Why the request must not go out (an address, method or header refused), or nothing.
    static std::optional<std::string> Refusal(const HttpRequest& request);
    // The target's own transfer of a request that passed Refusal.
    HttpResponse Transfer(const HttpRequest& request, const KeepWaiting& keepWaiting);

    void* _connection = nullptr; // desktop: the CURLM*, which keeps connections open between requests
    void* _handle = nullptr;     // desktop: the CURL*
    std::chrono::milliseconds _timeout;
    std::chrono::milliseconds _pollInterval;
};

} // namespace Engine
