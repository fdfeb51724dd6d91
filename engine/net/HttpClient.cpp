/*
 * Vets a request before anything leaves the machine, then hands it to the target's own Transfer. A
 * refused request comes back like a network error, with status 0 and the reason in error, so
 * callers need no separate path for it.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/net/Url.h"

namespace Engine {

namespace {

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        // With equal lengths settled first, std::equal cannot read past the end of name.
        if (key.size() != name.size()) continue;
        bool same = std::equal(key.begin(), key.end(), name.begin(),
                               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
        if (same) return value;
    }
    return {};
}

std::optional<std::string> HttpClient::Refusal(const HttpRequest& request)
{
    std::string why;
    if (!Url::IsAllowed(request.url, why)) return "refused: " + why;
    if (request.method != "POST" && request.method != "GET") return "refused: unsupported method " + request.method;
    // A line break inside a name or value would end the header early and make the rest count as a
    // new one.
    for (const auto& [name, value] : request.headers)
        if (HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return std::string("refused: a header holds a line break or a colon in its name");
    return std::nullopt;
}

HttpResponse HttpClient::Send(const HttpRequest& request, const KeepWaiting& keepWaiting)
{
    if (std::optional<std::string> refusal = Refusal(request)) {
        HttpResponse response;
        response.error = std::move(*refusal);
        return response;
    }
    return Transfer(request, keepWaiting);
}

} // namespace Engine
