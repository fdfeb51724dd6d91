#pragma once
// ---------------------------------------------------------------------------
// Url: the few parts of a web address the service clients need, and the one
// rule about which addresses they may talk to.
//
// Keys and player data travel to the services, so every address must be
// https://, except plain http:// to this machine's loopback addresses
// (127.0.0.0/8, ::1, localhost), which only a test server or a collector on
// this machine can answer. The rule is checked where an address is
// configured and again where a request is sent, so no path around it exists.
// ---------------------------------------------------------------------------
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Url {
public:
    // Splits "scheme://host[:port][/path][?query]"; nullopt when it is not of
    // that form (no scheme, empty host, a bad port, blanks or control bytes).
    static std::optional<Url> Parse(std::string_view text);

    // True when the address may be used; otherwise why says why, in words
    // that can be logged (the address itself is not repeated).
    static bool IsAllowed(std::string_view text, std::string& why);

    const std::string& Scheme() const { return _scheme; } // lower case
    const std::string& Host() const { return _host; }     // without [] around IPv6
    int Port() const { return _port; }                    // 0 when not given
    const std::string& Path() const { return _path; }     // "" or starting with '/'
    const std::string& Query() const { return _query; }   // without the '?'

    bool IsLoopbackHost() const;

    // Percent-encodes a text for a query value: everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);

private:
    std::string _scheme;
    std::string _host;
    int _port = 0;
    std::string _path;
    std::string _query;
};

} // namespace Engine
