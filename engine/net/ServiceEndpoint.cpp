/*
 * Shared helpers for service endpoints: they turn an HTTP response into a delivery verdict, clean
 * text for messages, and join event payloads into one JSON array. Classify passes the response to
 * DefaultVerdict, which uses Excerpt for the reason and RetryAfter for the wait.
 */
#include "engine/net/ServiceEndpoint.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

DeliveryVerdict ServiceEndpoint::Classify(const HttpResponse& response, std::size_t) const
{
    return DefaultVerdict(response);
}

DeliveryVerdict ServiceEndpoint::DefaultVerdict(const HttpResponse& response)
{
    DeliveryVerdict verdict;
    if (!response.Answered()) {
        verdict.kind = DeliveryVerdict::Kind::Retry;
        verdict.reason = "no answer: " + response.error;
        return verdict;
    }
    int status = response.status;
    if (status >= 200 && status < 300) return verdict;
    // Every status outside 2xx becomes a retry here, 4xx included.
    verdict.kind = DeliveryVerdict::Kind::Retry;
    verdict.reason = fmt::format("HTTP {}", status);
    std::string excerpt = Excerpt(response.body);
    if (!excerpt.empty()) verdict.reason += ": " + excerpt;
    if (status == 429)
        if (std::optional<std::chrono::milliseconds> wait = RetryAfter(response)) verdict.wait = *wait;
    return verdict;
}

std::optional<std::chrono::milliseconds> ServiceEndpoint::RetryAfter(const HttpResponse& response)
{
    std::string after = response.Header("retry-after");
    long long seconds = 0;
    auto [end, ec] = std::from_chars(after.data(), after.data() + after.size(), seconds);
    // The whole value must be a number of seconds from 1 to 86399: "120" gives two minutes, while
    // "120s", "0" and the header's date form give nullopt.
    if (ec == std::errc() && end == after.data() + after.size() && seconds > 0 && seconds < 24 * 3600)
        return std::chrono::seconds(seconds);
    return std::nullopt;
}

std::string ServiceEndpoint::RedactSecrets(std::string text, const std::vector<std::string>& secrets)
{
    for (const std::string& secret : secrets) {
        // An empty secret would match at every position, and very short ones would blot out
        // ordinary text.
        if (secret.size() < 4) continue;
        static constexpr std::string_view kMark = "<redacted>";
        // The search resumes behind the inserted mark; otherwise a secret such as "redacted" would
        // match inside it forever.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMark.size()))
            text.replace(at, secret.size(), kMark);
    }
    return text;
}

std::string ServiceEndpoint::Excerpt(std::string_view body, std::size_t limit)
{
    std::string out;
    for (char c : body) {
        // The dots come on top of the limit: "abcdefg" with limit 5 gives "abcde...".
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        out.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string ServiceEndpoint::ObjectArray(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable)
{
    std::string array = "[";
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        // The first-character test turns away valid JSON that is not an object, such as an array
        // or a number.
        if (payloads[i].empty() || payloads[i].front() != '{' || !nlohmann::json::accept(payloads[i])) {
            unusable.push_back(i);
            continue;
        }
        // Tests what was written, not i, so skipped payloads leave no stray comma: {"a":1}, x,
        // {"b":2} give [{"a":1},{"b":2}] with index 1 unusable.
        if (array.size() > 1) array += ',';
        array += payloads[i];
    }
    return array + "]";
}

} // namespace Engine
