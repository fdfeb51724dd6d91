/*
 * Turns a JSON file into the keys and addresses of the analytics services. Load picks and reads
 * the file, Parse checks the whole object before it fills any field, and Secrets lists the filled
 * values again. One table of names and member pointers drives the checking, the filling and the
 * listing. A failure at any step returns a default ServiceConfig, with empty keys and the default
 * addresses, never a half-filled one.
 */
#include "engine/services/ServiceConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/net/Url.h"

namespace Engine {

namespace {

struct Member {
    const char* name;
    std::string ServiceConfig::*field;
};

// A key added here is accepted, read and listed by Secrets without further code; a field left out
// would be reported as unknown and missing from Secrets.
constexpr Member kKeys[] = {
    {"amplitudeApiKey", &ServiceConfig::amplitudeApiKey}, {"appsflyerDevKey", &ServiceConfig::appsflyerDevKey},
    {"appsflyerAppId", &ServiceConfig::appsflyerAppId},   {"firebaseAppId", &ServiceConfig::firebaseAppId},
    {"firebaseApiSecret", &ServiceConfig::firebaseApiSecret}, {"facebookAppId", &ServiceConfig::facebookAppId},
};

} // namespace

ServiceConfig ServiceConfig::Load(const std::optional<std::filesystem::path>& explicitFile, const std::filesystem::path& dataDir)
{
    std::filesystem::path file = explicitFile ? *explicitFile : dataDir / "analytics-config.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // A missing default file is normal and stays silent. A file named explicitly, or a default
        // one that exists but cannot be opened, earns a warning.
        if (explicitFile || std::filesystem::exists(file, ec))
            Log::Warning(fmt::format("Analytics config {} cannot be read; the services have no keys and their events wait", file.string()));
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ServiceConfig ServiceConfig::Parse(std::string_view json, const std::string& source)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() quotes the text it read, which may be a key: give the position only.
        Log::Error(fmt::format("Analytics config {} is not valid JSON (syntax error near byte {}); the services have no keys", source, e.byte));
        return {};
    }
    if (!root.is_object()) {
        Log::Error(fmt::format("Analytics config {} must be a JSON object; the services have no keys", source));
        return {};
    }

    ServiceConfig config;
    std::vector<std::string> unknown;
    for (const auto& [name, value] : root.items()) {
        // baseUrl is no key and so is not in kKeys; it is let through by name here and handled at
        // the end.
        bool known = name == "baseUrl";
        for (const Member& member : kKeys) known = known || name == member.name;
        if (!known) unknown.push_back(name);
        // Only known members must be text: {"note": 5} merely adds "note" to the warning, while a
        // number under a key's name refuses the config. Passing this check is what lets the
        // get<std::string>() calls below run without a type error.
        if (known && !value.is_string()) {
            Log::Error(fmt::format("Analytics config {}: {} must be a text; the services have no keys", source, name));
            return {};
        }
    }
    for (const Member& member : kKeys)
        if (root.contains(member.name)) config.*member.field = root[member.name].get<std::string>();
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
        Log::Warning(fmt::format("Analytics config {}: ignoring unknown members ({})", source, names));
    }

    if (root.contains("baseUrl")) {
        std::string base = root["baseUrl"].get<std::string>();
        while (!base.empty() && base.back() == '/') base.pop_back();
        std::string why;
        std::optional<Url> url = Url::Parse(base);
        if (!Url::IsAllowed(base, why)) {
            Log::Error(fmt::format("Analytics config {}: baseUrl refused: {}; the services have no keys", source, why));
            return {};
        }
        // A path appended after a query or fragment would become part of it and not of the
        // address's path.
        if (!url->Query().empty() || base.find('#') != std::string::npos) {
            Log::Error(fmt::format("Analytics config {}: baseUrl must not have a query or fragment; the services have no keys", source));
            return {};
        }
        config.amplitudeUrl = config.appsflyerEventsUrl = config.appsflyerConversionUrl = config.firebaseUrl = base;
    }
    return config;
}

// Covers the ids as well as the keys, in table order. Empty fields are left out, since an empty
// text would match anywhere in a line being redacted.
std::vector<std::string> ServiceConfig::Secrets() const
{
    std::vector<std::string> secrets;
    for (const Member& member : kKeys)
        if (!(this->*member.field).empty()) secrets.push_back(this->*member.field);
    return secrets;
}

} // namespace Engine
