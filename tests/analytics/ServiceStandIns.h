#pragma once
// Loopback stand-ins for Amplitude, AppsFlyer and Firebase that check each
// service's documented request rules and answer as the service does: an
// event that breaks a rule is refused the way the service refuses it, a
// valid one is taken once (a resent id is counted as a duplicate). A test
// may put scripted answers in front (413, 429 with Retry-After, 5xx) or hold
// the answers back (a slow service).
#include <deque>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/Ga4Names.h"
#include "engine/net/Hmac.h"
#include "tests/engine/net/LoopbackServer.h"

namespace AnalyticsTesting {

using TestSupport::LoopbackServer;

class ServiceStandIn {
public:
    virtual ~ServiceStandIn() = default;

    std::string BaseUrl() const { return server.BaseUrl(); }
    // The next answers, before any rule is checked.
    void Script(std::vector<LoopbackServer::Answer> answers) {
        std::lock_guard lock(mutex);
        scripted.insert(scripted.end(), answers.begin(), answers.end());
    }
    // Names (event types) taken, in order; duplicates counts ids taken twice.
    std::vector<std::string> Taken() const {
        std::lock_guard lock(mutex);
        return taken;
    }
    std::size_t Duplicates() const {
        std::lock_guard lock(mutex);
        return duplicates;
    }
    std::vector<std::string> Broken() const { // the rules requests broke, one line each
        std::lock_guard lock(mutex);
        return broken;
    }
    bool WaitForTaken(std::size_t count) const {
        return server.WaitFor([&](const auto&) { return Taken().size() >= count; });
    }

    LoopbackServer server;

protected:
    void Serve() {
        server.Handle([this](const LoopbackServer::Request& request) {
            std::lock_guard lock(mutex);
            if (!scripted.empty()) {
                LoopbackServer::Answer answer = scripted.front();
                scripted.pop_front();
                return answer;
            }
            return Answer(request);
        });
    }
    virtual LoopbackServer::Answer Answer(const LoopbackServer::Request& request) = 0;
    void Take(const std::string& id, const std::string& name) {
        if (!ids.insert(id).second) ++duplicates;
        else taken.push_back(name);
    }
    LoopbackServer::Answer Refuse(int status, std::string why) {
        broken.push_back(why);
        return {status, nlohmann::json({{"error", why}}).dump(), {}};
    }

    mutable std::mutex mutex;
    std::deque<LoopbackServer::Answer> scripted;
    std::vector<std::string> taken;
    std::set<std::string> ids;
    std::size_t duplicates = 0;
    std::vector<std::string> broken;
};

// Amplitude HTTP V2: POST /2/httpapi, the key, at most 2000 events, each with
// event_type, an id (device_id or user_id) of at least 5 characters and an
// insert_id. A 400 names the bad events per group and takes none of the batch.
class AmplitudeStandIn : public ServiceStandIn {
public:
    explicit AmplitudeStandIn(std::string apiKey) : key(std::move(apiKey)) { Serve(); }

private:
    LoopbackServer::Answer Answer(const LoopbackServer::Request& request) override {
        if (request.path != "/2/httpapi") return Refuse(404, "unknown path " + request.path);
        nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || body.value("api_key", "") != key) return Refuse(400, "invalid api_key");
        const nlohmann::json& events = body["events"];
        if (!events.is_array() || events.size() > 2000) return Refuse(400, "events must be an array of at most 2000");
        nlohmann::json invalidIds = nlohmann::json::object(), missing = nlohmann::json::object();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const nlohmann::json& e = events[i];
            if (!e.contains("event_type") || e["event_type"].get<std::string>().empty()) missing["event_type"].push_back(i);
            std::string device = e.value("device_id", ""), user = e.value("user_id", "");
            if (device.empty() && user.empty()) missing["device_id"].push_back(i);
            else if ((!device.empty() && device.size() < 5) || (!user.empty() && user.size() < 5))
                invalidIds[device.size() < 5 ? "device_id" : "user_id"].push_back(i);
        }
        if (!invalidIds.empty() || !missing.empty()) {
            broken.push_back("invalid events");
            return {400, nlohmann::json({{"code", 400}, {"error", "Invalid events"}, {"events_with_invalid_id_lengths", invalidIds},
                                         {"events_with_missing_fields", missing}}).dump(), {}};
        }
        for (const auto& e : events) Take(e["insert_id"], e["event_type"]);
        return {200, R"({"code":200})", {}};
    }
    std::string key;
};

// AppsFlyer's PC client-to-server API: POST /v1.0/c2s/{kind}/app/nativepc/{app id},
// signed (HMAC-SHA256 of the body under the dev key), device_os_version of
// digits, dots and dashes (at most 24), a request_id; and the conversion data
// at GET /install_data/v4.0/{app id}?devkey=..&device_id=.., 404 until attributed.
class AppsFlyerStandIn : public ServiceStandIn {
public:
    AppsFlyerStandIn(std::string devKey, std::string appId) : key(std::move(devKey)), app(std::move(appId)) { Serve(); }

    void Attribute(std::string data) {
        std::lock_guard lock(mutex);
        conversion = std::move(data);
    }
    std::size_t ConversionFetches() const {
        std::lock_guard lock(mutex);
        return fetches;
    }

private:
    LoopbackServer::Answer Answer(const LoopbackServer::Request& request) override {
        if (request.method == "GET") {
            if (request.path != "/install_data/v4.0/" + app) return Refuse(404, "unknown path " + request.path);
            ++fetches;
            if (request.Param("devkey") != key) return Refuse(401, "invalid devkey");
            if (request.Param("device_id").empty()) return Refuse(400, "missing device_id");
            if (conversion.empty()) return {404, R"({"error":"not found"})", {}};
            return {200, conversion, {}};
        }
        static const std::regex kPath("/v1\\.0/c2s/(first_open|session|inapp)/app/nativepc/(.*)");
        std::smatch match;
        if (!std::regex_match(request.path, match, kPath) || match[2] != app) return Refuse(404, "unknown path " + request.path);
        if (request.Header("Authorization") != Engine::Hmac::Sha256Hex(key, request.body)) return Refuse(401, "bad signature");
        nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Refuse(400, "body is not JSON");
        static const std::regex kOsVersion("[0-9.-]{1,24}");
        if (!std::regex_match(body.value("device_os_version", ""), kOsVersion)) return Refuse(400, "invalid device_os_version");
        if (body.value("request_id", "").empty()) return Refuse(400, "missing request_id");
        std::string kind = match[1];
        Take(body["request_id"], kind == "inapp" ? body.value("event_name", "") : kind);
        return {200, "", {}};
    }
    std::string key, app, conversion;
    std::size_t fetches = 0;
};

// The GA4 Measurement Protocol for app streams: POST /mp/collect with the app id
// and secret, a 32-hex app_instance_id, at most 25 events of valid names, each
// with session_id and engagement_time_msec and at most 25 parameters.
// The protocol answers 2xx even for events it discards, so a broken rule is
// only recorded.
class FirebaseStandIn : public ServiceStandIn {
public:
    FirebaseStandIn(std::string appId, std::string secret) : app(std::move(appId)), apiSecret(std::move(secret)) { Serve(); }

private:
    LoopbackServer::Answer Answer(const LoopbackServer::Request& request) override {
        if (request.path != "/mp/collect") return Refuse(404, "unknown path " + request.path);
        if (request.Param("firebase_app_id") != app || request.Param("api_secret") != apiSecret) return Refuse(403, "bad credentials");
        nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        static const std::regex kInstance("[0-9a-fA-F]{32}");
        if (!body.is_object() || !std::regex_match(body.value("app_instance_id", ""), kInstance))
            return Refuse(204, "invalid app_instance_id");
        const nlohmann::json& events = body["events"];
        if (!events.is_array() || events.size() > 25) return Refuse(204, "more than 25 events");
        for (const auto& e : events) {
            std::string name = e.value("name", "");
            const nlohmann::json& params = e["params"];
            if (!QuillonModules::Analytics::Ga4Names::IsValid(name, true)) broken.push_back("invalid event name " + name);
            else if (!params.is_object() || params.size() > 25) broken.push_back("too many parameters in " + name);
            else if (!params.contains("session_id") || !params.contains("engagement_time_msec")) broken.push_back("no session in " + name);
            else Take(e.dump(), name);
        }
        return {204, "", {}};
    }
    std::string app, apiSecret;
};

} // namespace AnalyticsTesting
