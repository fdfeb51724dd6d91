#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

namespace Engine {

namespace {

// The header block as the browser gives it ("name: value\r\n" lines), names in lower case.
std::vector<std::pair<std::string, std::string>> ResponseHeaders(emscripten_fetch_t* fetch)
{
    std::vector<std::pair<std::string, std::string>> headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    std::string block(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, block.data(), block.size());
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = block.find("\r\n", start);
        if (end == std::string::npos || end > length) end = length;
        const std::string line = block.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t valueStart = colon + 1;
        while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
        headers.emplace_back(std::move(name), line.substr(valueStart));
    }
    return headers;
}

} // namespace

HttpClient::HttpClient(std::chrono::milliseconds timeout, std::chrono::milliseconds pollInterval)
    : _timeout(timeout), _pollInterval(std::max(pollInterval, std::chrono::milliseconds(1)))
{
}

HttpClient::~HttpClient() = default;

// The browser's fetch, run synchronously: the lanes are worker threads, and a lane waits for its
// answer as the desktop's does. A refused cross-origin request, like a network failure, comes back
// without a status, which the outbox treats as no answer and retries with backoff. keepWaiting
// cannot cut a browser request short; the timeout bounds it instead.
HttpResponse HttpClient::Transfer(const HttpRequest& request, const KeepWaiting&)
{
    HttpResponse response;
    if (emscripten_is_main_browser_thread()) {
        response.error = "refused: the page's main thread never waits for the network";
        return response;
    }
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = static_cast<unsigned long>(_timeout.count());
    attributes.requestHeaders = headers.data();
    if (request.method == "POST") {
        attributes.requestData = request.body.data();
        attributes.requestDataSize = request.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (!fetch) {
        response.error = "the browser could not start the request";
        return response;
    }
    if (fetch->numBytes > kMaxAnswerBytes) {
        response.error = "the answer was longer than allowed";
    } else if (fetch->status == 0) {
        response.error = "no answer (network failure, timeout, or refused by the browser's cross-origin rules)";
    } else {
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        response.headers = ResponseHeaders(fetch);
    }
    emscripten_fetch_close(fetch);
    return response;
}

} // namespace Engine
