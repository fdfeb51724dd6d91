/*
 * Runs one HTTP request at a time through libcurl and blocks until it ends, fails or is abandoned.
 * Transfer sets up the client's easy handle, drives it through the multi handle in short rounds,
 * and asks keepWaiting between them. Meanwhile the two callbacks fill the response through a
 * shared Reception. Both handles outlive a transfer, so a later request can reuse an open
 * connection. Failures come back as status 0 with an error text.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/net/Url.h"

namespace Engine {

namespace {

void GlobalInit()
{
    // libcurl's global set-up must happen once before other use, and clients may be constructed on
    // different threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Reception {
    HttpResponse* response;
    bool tooLarge = false;
};

// curl may deliver the body in many pieces, so the limit is tested against the running total
// before each append. The tooLarge flag lets Transfer tell this stop from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Reception*>(user);
    size_t bytes = size * count;
    if (transfer->response->body.size() + bytes > HttpClient::kMaxAnswerBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

// curl hands over one complete header line per call, line end included. "Retry-After: 5\r\n" is
// stored as "retry-after" and "5"; a repeated header gets an entry of its own each time.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Reception*>(user);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
        transfer->response->headers.emplace_back(std::move(name), std::string(value));
    } else if (line.rfind("HTTP/", 0) == 0) {
        transfer->response->headers.clear(); // a new status line (after a 100 Continue) starts a new header block
    }
    return bytes;
}

} // namespace

// The interval is at least 1 ms, since a poll of zero would return at once and make the wait loop
// spin.
HttpClient::HttpClient(std::chrono::milliseconds timeout, std::chrono::milliseconds pollInterval)
    : _timeout(timeout), _pollInterval(std::max(pollInterval, std::chrono::milliseconds(1)))
{
    GlobalInit();
    _connection = curl_multi_init();
    _handle = curl_easy_init();
}

HttpClient::~HttpClient()
{
    // The easy handle goes before the multi handle, the order libcurl asks for. Either may be null
    // if its creation failed.
    if (_handle) curl_easy_cleanup(static_cast<CURL*>(_handle));
    if (_connection) curl_multi_cleanup(static_cast<CURLM*>(_connection));
}

HttpResponse HttpClient::Transfer(const HttpRequest& request, const KeepWaiting& keepWaiting)
{
    HttpResponse response;
    if (!_connection || !_handle) {
        response.error = "the network library could not be started";
        return response;
    }

    CURL* easy = static_cast<CURL*>(_handle);
    CURLM* multi = static_cast<CURLM*>(_connection);
    // Clears the previous request's options, including pointers to locals of that call, but keeps
    // live connections.
    curl_easy_reset(easy);

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
    headers = curl_slist_append(headers, "Expect:"); // no 100-continue round trip for larger bodies

    Reception transfer{&response};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is returned as its 3xx status, so headers and body are not sent on to an address
    // the caller didn't name.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    // Connecting gets at most 10 seconds of the whole allowance: a 30 s timeout gives 10 s, a 5 s
    // one gives 5 s.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min<long long>(_timeout.count(), 10000)));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Scrumble/" SCRUMBLE_VERSION);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (Url::Parse(request.url)->IsLoopbackHost()) curl_easy_setopt(easy, CURLOPT_PROXY, ""); // never hand a local address to a proxy
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy these bytes, so request.body must stay unchanged until the transfer
        // ends. The explicit size allows zero bytes in it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    curl_multi_add_handle(multi, easy);
    bool abandoned = false;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            response.error = fmt::format("network library error: {}", curl_multi_strerror(mc));
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        // Checked before keepWaiting, so an answer that has already arrived is kept even if the
        // caller wants to stop.
        if (finished) break;
        if (keepWaiting && !keepWaiting()) {
            abandoned = true;
            break;
        }
        // Sleeps until the socket has activity or the interval passes, which bounds how long a
        // change in keepWaiting goes unnoticed.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(_pollInterval.count()), nullptr);
    }
    // Detaching cuts off an unfinished transfer. The header list is freed after this because curl
    // uses it while the transfer runs.
    curl_multi_remove_handle(multi, easy);
    curl_slist_free_all(headers);

    if (abandoned) {
        response = HttpResponse{};
        response.error = "abandoned before the answer came";
        return response;
    }
    if (!finished) {
        response.status = 0;
        return response;
    }
    if (result != CURLE_OK) {
        std::string detail = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result));
        while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
        // A connection can break after headers or part of the body arrived; clearing them keeps a
        // partial answer from passing as a real one.
        response.status = 0;
        response.body.clear();
        response.headers.clear();
        response.error = transfer.tooLarge ? "the answer was longer than allowed" : detail;
        return response;
    }
    // curl writes a long through this pointer, so an int would not do.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (response.status == 0) response.error = "no status in the answer";
    return response;
}

} // namespace Engine
