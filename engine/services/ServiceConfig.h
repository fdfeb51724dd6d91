#pragma once
// ---------------------------------------------------------------------------
// ServiceConfig: the keys and ids of the analytics services for this run and
// the addresses they are sent to.
//
// Keys never ship with the game: they come from `--analytics-config FILE`, or
// else from `<data dir>/analytics-config.json`, a JSON object with the text
// members amplitudeApiKey, appsflyerDevKey, appsflyerAppId, firebaseAppId,
// firebaseApiSecret, facebookAppId and an optional baseUrl. A missing file
// means no keys (the events then wait in the outbox); a malformed one gives
// one clear log line and no keys. No line ever shows a key's value — a JSON
// syntax error is reported by its position only, since the text around it
// may be a key.
//
// baseUrl points every service at one address (a test server or a
// self-hosted collector), each keeping its own path. Addresses must be
// https://, or http:// to a loopback address; a config naming any other is
// refused as a whole, so no key is ever sent where it was not meant to go.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ServiceConfig {
    static constexpr const char* kDefaultAmplitudeUrl = "https://api2.amplitude.com";
    static constexpr const char* kDefaultAppsFlyerEventsUrl = "https://events.appsflyer.com";
    static constexpr const char* kDefaultAppsFlyerConversionUrl = "https://gcdsdk.appsflyer.com";
    static constexpr const char* kDefaultFirebaseUrl = "https://www.google-analytics.com";

    std::string amplitudeApiKey;
    std::string appsflyerDevKey;
    std::string appsflyerAppId;
    std::string firebaseAppId;
    std::string firebaseApiSecret;
    std::string facebookAppId;

    // Where each service's requests go; each service adds its own path.
    std::string amplitudeUrl = kDefaultAmplitudeUrl;
    std::string appsflyerEventsUrl = kDefaultAppsFlyerEventsUrl;
    std::string appsflyerConversionUrl = kDefaultAppsFlyerConversionUrl;
    std::string firebaseUrl = kDefaultFirebaseUrl;

    // The explicit file when given, else <dataDir>/analytics-config.json.
    static ServiceConfig Load(const std::optional<std::filesystem::path>& explicitFile, const std::filesystem::path& dataDir);
    // Reads the JSON text; `source` names it in log lines. Malformed: no keys.
    static ServiceConfig Parse(std::string_view json, const std::string& source);

    // Every key and id, for redacting log lines.
    std::vector<std::string> Secrets() const;
};

} // namespace Engine
