/*
 * Splits a service address into its parts and decides whether it may be used. Parse does all the
 * syntax checks and returns either a filled Url or nothing. IsAllowed builds on it, judging the
 * lower-cased scheme and, for plain http, the host. Escape stands apart and prepares text for a
 * query value.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

std::string Lower(std::string_view text)
{
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// 127.0.0.0/8 written as a dotted quad of decimal numbers.
bool IsLoopbackIpv4(std::string_view host)
{
    int parts = 0;
    int first = -1;
    std::size_t start = 0;
    // The bound is <= so that a trailing dot still gets a round: "127.0.0.1." leaves an empty last
    // part, which is refused.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses a part with trailing letters, such as "1a", where from_chars would
        // stop early and still report success.
        if (ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 4 && first == 127;
}

} // namespace

std::optional<Url> Url::Parse(std::string_view text)
{
    // Without the cast, bytes above 0x7f would be negative where char is signed and be refused as
    // control bytes.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    Url url;
    url._scheme = Lower(text.substr(0, schemeEnd));
    if (!std::all_of(url._scheme.begin(), url._scheme.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;

    std::string_view rest = text.substr(schemeEnd + 3);
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return std::nullopt; // user info never belongs in a service address

    std::string_view portText;
    // An IPv6 host contains colons itself, so its brackets are matched before a port is looked
    // for: "[::1]:8080" gives host "::1" and port 8080.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url._host = Lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        std::size_t colon = authority.rfind(':');
        url._host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (url._host.empty()) return std::nullopt;
    // A colon with nothing after it passes and leaves the port at 0, as if none was given.
    if (!portText.empty()) {
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), url._port);
        if (ec != std::errc() || end != portText.data() + portText.size() || url._port <= 0 || url._port > 65535) return std::nullopt;
    }

    // The fragment goes first, so a '?' inside it isn't taken for a query: "/a?b=1#c?d" gives path
    // "/a" and query "b=1".
    std::size_t hash = tail.find('#');
    if (hash != std::string_view::npos) tail = tail.substr(0, hash);
    std::size_t question = tail.find('?');
    url._path = std::string(tail.substr(0, question));
    if (question != std::string_view::npos) url._query = std::string(tail.substr(question + 1));
    return url;
}

bool Url::IsLoopbackHost() const
{
    return _host == "localhost" || _host == "::1" || IsLoopbackIpv4(_host);
}

bool Url::IsAllowed(std::string_view text, std::string& why)
{
    std::optional<Url> url = Parse(text);
    if (!url) {
        why = "not a usable web address";
        return false;
    }
    if (url->Scheme() == "https") return true;
    if (url->Scheme() == "http") {
        if (url->IsLoopbackHost()) return true;
        why = "plain http:// is allowed only to loopback addresses (127.0.0.1, ::1, localhost); use https://";
        return false;
    }
    why = "only https:// addresses are allowed";
    return false;
}

std::string Url::Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Works byte by byte, so a UTF-8 character becomes several escapes: é (C3 A9) turns into
        // "%C3%A9". The unsigned value keeps both table indices within 0 to 15.
        unsigned char u = static_cast<unsigned char>(c);
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' || u == '~';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        }
    }
    return out;
}

} // namespace Engine
