/*
 * Queues analytics events and settles the install's conversion data. Start and SendEvent build a
 * JSON body and append it to the outbox under its kind. Events sent before Attach wait in memory,
 * but Start then only reports a failure. The conversion fetch runs as an outbox task on a copy of
 * its settings. Its result returns through Deliver, which posts it to the main thread, where the
 * client's own fields are updated. SaveState and the fetch both write the state file that Attach
 * reads at the next start.
 */
#include "engine/services/AppsFlyerClient.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/DataDirHealth.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/net/Hmac.h"
#include "engine/net/Url.h"
#include "engine/net/Outbox.h"
#include "engine/net/Uuid.h"
#include "engine/services/AppsFlyerEndpoint.h"
#include "engine/services/IdFile.h"

namespace Engine {

namespace {

// Numbers the client instances from 1, so that a posted delivery can tell whether the client it
// was meant for has been replaced.
std::atomic<uint64_t> g_generations{0};

std::filesystem::path StateFile(const std::filesystem::path& dataDir)
{
    return dataDir / "appsflyer.json";
}

// Later deliveries of the same data say it is no longer the first launch, as AppsFlyer's library does.
std::string AsLaterLaunch(const std::string& data)
{
    // With exceptions off, broken text parses to a value that is not an object, so it comes back
    // unchanged. The ordered type keeps the fields in the order they arrived.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(data, nullptr, false);
    if (!parsed.is_object()) return data;
    if (parsed.contains("is_first_launch")) parsed["is_first_launch"] = false;
    return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

AppsFlyerClient::AppsFlyerClient() : _generation(++g_generations) {}

// The device is stored first because StateFile and Body read it from the member. Without a state
// file both fields keep their defaults, and the next Start counts as the first.
void AppsFlyerClient::Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device)
{
    _device = std::move(device);
    _configDevKey = config.appsflyerDevKey;
    _configAppId = config.appsflyerAppId;
    _conversionUrl = config.appsflyerConversionUrl;

    // Read once at start-up: whether this install has started before, and its conversion data.
    std::ifstream in(StateFile(_device.dataDir));
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json state = nlohmann::json::parse(text.str(), nullptr, false);
        if (state.is_object()) {
            _firstOpenSent = state.value("firstOpenSent", false);
            _conversionData = state.value("conversionData", std::string());
        } else {
            Log::Warning(fmt::format("AppsFlyer: {} is damaged; this start counts as a later one", StateFile(_device.dataDir).string()));
            _firstOpenSent = true; // a record existed, so the install has started before
        }
    }

    auto endpoint = std::make_unique<AppsFlyerEndpoint>(config.appsflyerEventsUrl);
    // Key and app id are chosen separately, so Init may override one and leave the other to the
    // config. An Init made before Attach takes effect here.
    endpoint->SetKeys(_devKey.empty() ? _configDevKey : _devKey, _appId.empty() ? _configAppId : _appId);
    endpoint->SetVerbose(_debug);
    _link.Attach(outbox, kServiceName, std::move(endpoint));
    // Bodies are built only now because they need the device data, but each event keeps the id it
    // got in SendEvent. This has to follow the link's Attach, since AppendEvent uses the live
    // outbox.
    for (HeldEvent& event : _early) AppendEvent("inapp", event.eventId, Body(event.eventId, &event.name, &event.values));
    _early.clear();
}

void AppsFlyerClient::SetDebug(bool enabled)
{
    _debug = enabled;
    if (AppsFlyerEndpoint* endpoint = _link.LiveEndpoint()) endpoint->SetVerbose(enabled);
}

void AppsFlyerClient::Init(std::string devKey, std::string appId, IAppsFlyerConversionReceiver* receiver)
{
    _devKey = std::move(devKey);
    _appId = std::move(appId);
    _receiver = receiver;
    if ((_devKey.empty() && _configDevKey.empty()) || (_appId.empty() && _configAppId.empty()))
        Log::Info("AppsFlyer: no dev key or app id configured; events wait in the outbox until both are");
    // Before Attach there is no endpoint to update, and Attach reads the stored keys itself. The
    // keys are set before the poke so that the outbox finds them in place.
    if (Outbox* outbox = _link.Live()) {
        _link.LiveEndpoint()->SetKeys(_devKey.empty() ? _configDevKey : _devKey, _appId.empty() ? _configAppId : _appId);
        outbox->Poke();
    }
}

// The client does not own the receiver, so it must be replaced or cleared before it is destroyed.
// A result still on its way goes to whichever receiver is set when it arrives.
void AppsFlyerClient::SetReceiver(IAppsFlyerConversionReceiver* receiver)
{
    _receiver = receiver;
}

// Empty until Attach has supplied the device data.
std::string AppsFlyerClient::GetAppsFlyerId() const
{
    return _device.deviceUniqueIdentifier;
}

void AppsFlyerClient::SetConversionRetry(int attempts, std::chrono::milliseconds delay, std::chrono::milliseconds maxDelay)
{
    _retryAttempts = std::max(attempts, 1);
    _retryDelay = delay;
    // The ceiling is never below the first wait: a delay of 5 s with a maximum of 1 s gives a
    // ceiling of 5 s, so doubling cannot shorten the wait.
    _retryMaxDelay = std::max(maxDelay, delay);
}

// Name and values are both null for "first_open" and "session". Values are read whenever a name is
// given, so the two must be passed together.
std::string AppsFlyerClient::Body(const std::string& eventId, const std::string* name,
                                  const std::vector<std::pair<std::string, std::string>>* values) const
{
    nlohmann::ordered_json body;
    // The nested braces make an array holding one object: [{"type": "custom", "value": "<id>"}].
    body["device_ids"] = nlohmann::ordered_json::array({{{"type", "custom"}, {"value", _device.deviceUniqueIdentifier}}});
    body["request_id"] = eventId;
    // The service refuses a whole event for one malformed field, so each is put in its form here.
    body["device_os_version"] = DeviceInfo::IsValidOsVersion(_device.operatingSystemVersion)
                                    ? _device.operatingSystemVersion
                                    : DeviceInfo::OsVersionFrom("", _device.operatingSystemVersion);
    body["device_model"] = _device.deviceModel.empty() ? "PC" : _device.deviceModel;
    body["limit_ad_tracking"] = true; // a PC has no advertising id to track by
    body["app_version"] = _device.appVersion.empty() ? "0" : _device.appVersion;
    if (name) {
        body["event_name"] = *name;
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        // A key given twice keeps its last value, and values go out as JSON strings, so "5" stays
        // text.
        for (const auto& [key, value] : *values) parameters[key] = value;
        body["event_parameters"] = std::move(parameters);
    }
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Needs a live outbox and a body that is valid JSON; callers check the first and Body provides the
// second.
void AppsFlyerClient::AppendEvent(const std::string& kind, const std::string& eventId, std::string body)
{
    nlohmann::ordered_json stored;
    stored["kind"] = kind;
    // Parsed again so that the body is nested as an object and not as a quoted string;
    // BuildRequest rejects a body that is not an object.
    stored["body"] = nlohmann::ordered_json::parse(body);
    _link.Live()->Append(kServiceName, eventId, stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (_debug) Log::Info(fmt::format("AppsFlyer: queued {}", kind));
}

void AppsFlyerClient::SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string eventId = Uuid::NewV4();
    if (!_link.Live()) {
        // When full, the oldest event makes room: the 1001st held event pushes out the first.
        if (_early.size() >= kMaxEarlyEvents) _early.erase(_early.begin());
        _early.push_back(HeldEvent{eventId, name, values});
        return;
    }
    AppendEvent("inapp", eventId, Body(eventId, &name, &values));
}

void AppsFlyerClient::Start()
{
    Outbox* outbox = _link.Live();
    if (!outbox) {
        Log::Warning("AppsFlyer: Start before the client was attached to an outbox");
        Deliver(_generation, false, "AppsFlyer is not attached to an outbox");
        return;
    }
    std::string eventId = Uuid::NewV4();
    if (!_firstOpenSent) {
        AppendEvent("first_open", eventId, Body(eventId, nullptr, nullptr));
        // Set in memory at once, so a second Start in the same run sends "session" without waiting
        // for the file.
        _firstOpenSent = true;
        SaveState(*outbox);
    } else {
        AppendEvent("session", eventId, Body(eventId, nullptr, nullptr));
    }

    if (!_conversionData.empty()) {
        Deliver(_generation, true, AsLaterLaunch(_conversionData));
        return;
    }
    FetchConversionData(*outbox);
}

void AppsFlyerClient::RetryConversionData()
{
    Outbox* outbox = _link.Live();
    if (!outbox || !_conversionData.empty()) return; // known data was handed over at the start
    FetchConversionData(*outbox);
}

void AppsFlyerClient::SaveState(Outbox& outbox) const
{
    nlohmann::ordered_json state;
    state["firstOpenSent"] = _firstOpenSent;
    if (!_conversionData.empty()) state["conversionData"] = _conversionData;
    // Path and text are made here and copied into the task, so the sender thread does not touch
    // the client's fields.
    std::filesystem::path file = StateFile(_device.dataDir);
    // Written by the sender thread after it has committed the first_open event queued before it.
    outbox.RunTask("appsflyer state", [file, text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)](const Outbox::Transport&) -> std::optional<std::chrono::milliseconds> {
        if (!IdFile::WriteAtomically(file, text)) Log::Write(DataDirHealth::FaultLevel(), fmt::format("AppsFlyer: cannot write {}", file.string()));
        return std::nullopt;
    });
}

void AppsFlyerClient::FetchConversionData(Outbox& outbox)
{
    // The pointer is null before the first fetch, and a finished chain leaves its flag false, so
    // either case lets a new one begin.
    if (_fetching && *_fetching) return; // one chain at a time; it tells the receiver when it ends
    std::string devKey = _devKey.empty() ? _configDevKey : _devKey;
    std::string appId = _appId.empty() ? _configAppId : _appId;
    if (devKey.empty() || appId.empty()) {
        Deliver(_generation, false, "AppsFlyer has no dev key or app id configured");
        return;
    }
    // Everything a chain needs, copied so that a later Init or a replaced client does not affect
    // it. The attempts share one object, which is how the count and delay carry over from one to
    // the next.
    struct Fetch {
        uint64_t generation;
        std::string url, logUrl, devKey, appId;
        std::filesystem::path stateFile;
        int attemptsLeft;
        std::chrono::milliseconds delay, maxDelay;
        bool debug;
        std::shared_ptr<std::atomic<bool>> running;
    };
    _fetching = std::make_shared<std::atomic<bool>>(true);
    const std::string path = "/install_data/v4.0/" + Url::Escape(appId);
    auto fetch = std::make_shared<Fetch>(Fetch{_generation,
                                               _conversionUrl + path + "?devkey=" + Url::Escape(devKey) + "&device_id=" +
                                                   Url::Escape(_device.deviceUniqueIdentifier),
                                               _conversionUrl + "/install_data/v4.0/<app id>?devkey=<redacted>&device_id=<id>", devKey, appId,
                                               StateFile(_device.dataDir), _retryAttempts, _retryDelay, _retryMaxDelay, _debug, _fetching});

    outbox.RunTask(kServiceName, "appsflyer conversion data", [fetch](const Outbox::Transport& send) -> std::optional<std::chrono::milliseconds> {
        HttpRequest request;
        request.method = "GET";
        request.url = fetch->url;
        request.headers = {{"Accept", "application/json"}};
        HttpResponse response = send(request);
        auto redact = [&](std::string text) {
            // The error text may quote the address, where the key stands in its escaped form, so
            // both forms are removed.
            return ServiceEndpoint::RedactSecrets(std::move(text), {fetch->devKey, fetch->appId, Url::Escape(fetch->devKey)});
        };
        // The flag is cleared before the result is posted, so a receiver that calls
        // RetryConversionData from its callback can start a new chain.
        auto finish = [&](bool success, std::string text) {
            *fetch->running = false;
            Deliver(fetch->generation, success, std::move(text));
            return std::optional<std::chrono::milliseconds>();
        };

        if (response.status >= 200 && response.status < 300) {
            nlohmann::ordered_json data = nlohmann::ordered_json::parse(response.body, nullptr, false);
            if (!data.is_object()) return finish(false, "AppsFlyer answered with conversion data that is not a JSON object");
            nlohmann::ordered_json state;
            // This replaces the whole file, so the flag is repeated; without it the next start
            // would read false and send "first_open" again.
            state["firstOpenSent"] = true;
            state["conversionData"] = response.body;
            // A failed write is only logged. The data still reaches this run's receiver, but the
            // next start has to fetch it again.
            if (!IdFile::WriteAtomically(fetch->stateFile, state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
                Log::Write(DataDirHealth::FaultLevel(), fmt::format("AppsFlyer: cannot write {}", fetch->stateFile.string()));
            if (fetch->debug) Log::Info("AppsFlyer: conversion data received");
            return finish(true, response.body);
        }
        bool notYet = response.status == 404;
        bool passing = !response.Answered() || response.status == 408 || response.status == 429 || response.status >= 500;
        std::string what = response.Answered() ? fmt::format("HTTP {}", response.status) : "no answer: " + response.error;
        // The count drops only for answers worth retrying; others, such as 401, end the chain at
        // once. The default 12 attempts have 11 waits between them: 5, 10, 20, 40 and 80 s, then
        // six of 120 s, 875 s in all.
        if ((notYet || passing) && --fetch->attemptsLeft > 0) {
            std::chrono::milliseconds wait = fetch->delay;
            // Retry-After can only lengthen this one wait, even past the ceiling; the doubling
            // goes on from the stored delay.
            if (response.status == 429)
                if (std::optional<std::chrono::milliseconds> asked = ServiceEndpoint::RetryAfter(response)) wait = std::max(wait, *asked);
            fetch->delay = std::min(fetch->delay * 2, fetch->maxDelay);
            if (fetch->debug || !notYet)
                Log::Info(redact(fmt::format("AppsFlyer: conversion data not available yet from {} ({}); trying again in {} ms", fetch->logUrl,
                                             what, wait.count())));
            return wait;
        }
        return finish(false, notYet ? "AppsFlyer has no conversion data for this install yet"
                                    : redact(fmt::format("AppsFlyer conversion data request failed ({})", what)));
    });
}

// Static because it is also called from the sender thread, where the client may already be gone.
// The instance is looked up only once the posted call runs.
void AppsFlyerClient::Deliver(uint64_t generation, bool success, std::string text)
{
    MainThread::Post([generation, success, text = std::move(text)] {
        AppsFlyerClient* client = Existing();
        if (!client || client->_generation != generation) return;
        // Kept even when no receiver is set, so a later Start can hand it over without a request.
        if (success && client->_conversionData.empty()) client->_conversionData = text; // later starts hand this over again
        if (!client->_receiver) return;
        if (success) client->_receiver->OnConversionDataSuccess(text);
        else client->_receiver->OnConversionDataFail(text);
    });
}

} // namespace Engine
