#include "engine/services/AmplitudeClient.h"

#include <chrono>
#include <iterator>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/net/Outbox.h"
#include "engine/net/Uuid.h"
#include "engine/services/AmplitudeEndpoint.h"

namespace Engine {

namespace {

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// JSON text of a value; texts that are not valid UTF-8 get U+FFFD instead of
// failing, since game code must never see an exception from logging.
std::string Json(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

void AmplitudeClient::Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device)
{
    _device = std::move(device);
    RefreshDeviceFields();
    _configKey = config.amplitudeApiKey;
    auto endpoint = std::make_unique<AmplitudeEndpoint>(config.amplitudeUrl);
    endpoint->SetApiKey(_apiKey.empty() ? _configKey : _apiKey);
    endpoint->SetVerbose(_logging);
    _link.Attach(outbox, kServiceName, std::move(endpoint));
    // Held events were made before the device facts were known; they get them now.
    for (auto& [insertId, text] : _early) {
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(text);
        StampDevice(event);
        outbox.Append(kServiceName, std::move(insertId), Json(event));
    }
    _early.clear();
}

void AmplitudeClient::SetLogging(bool enabled)
{
    _logging = enabled;
    if (AmplitudeEndpoint* endpoint = _link.LiveEndpoint()) endpoint->SetVerbose(enabled);
}

void AmplitudeClient::Init(std::string apiKey)
{
    _apiKey = std::move(apiKey);
    _initialized = true;
    if (_sessionStart < 0) _sessionStart = NowMs();
    if (_apiKey.empty() && _configKey.empty())
        Log::Info("Amplitude: no API key configured; events wait in the outbox until one is");
    if (Outbox* outbox = _link.Live()) {
        _link.LiveEndpoint()->SetApiKey(_apiKey.empty() ? _configKey : _apiKey);
        outbox->Poke();
    }
    if (_logging) Log::Info("Amplitude: initialised");
}

void AmplitudeClient::SetUserId(std::string userId)
{
    // Amplitude refuses every event whose ids are shorter than its minimum; such an id is not used.
    if (!userId.empty() && userId.size() < kMinIdLength) {
        Log::Warning(fmt::format("Amplitude: a user id must have at least {} characters; events go without it", kMinIdLength));
        userId.clear();
    }
    _userId = std::move(userId);
}

void AmplitudeClient::SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options)
{
    struct Option {
        const char* name;
        bool Tracking::*flag;
    };
    static constexpr Option kOptions[] = {
        {"disableCity", &Tracking::city},       {"disableIPAddress", &Tracking::ipAddress}, {"disableIDFV", &Tracking::idfv},
        {"disableIDFA", &Tracking::idfa},       {"disableCountry", &Tracking::country},     {"disableCarrier", &Tracking::carrier},
        {"disableADID", &Tracking::adid},
    };
    // The names say disable while the flags say allow, hence the negation: disableCountry with
    // true sets country to false. Options not listed in the call keep their value.
    for (const auto& [name, disabled] : options) {
        bool known = false;
        for (const Option& option : kOptions) {
            if (name != option.name) continue;
            _tracking.*option.flag = !disabled;
            known = true;
        }
        if (!known) Log::Warning(fmt::format("Amplitude: unknown tracking option {}", name));
    }
    // Events copy the cached device text, so without this a changed option would not reach them.
    RefreshDeviceFields();
}

void AmplitudeClient::ClearUserProperties()
{
    // Every event carries the complete current set, so clearing is local.
    _userProperties = nlohmann::ordered_json::object();
}

void AmplitudeClient::SetUserProperties(const nlohmann::ordered_json& properties)
{
    if (!properties.is_object()) {
        Log::Warning("Amplitude: user properties must be a JSON object; ignored");
        return;
    }
    // Merges at the top level only: setting a to {"x":1} and then to {"y":2} leaves {"y":2}. A
    // null value is stored and does not remove the key.
    for (const auto& [key, value] : properties.items()) _userProperties[key] = value;
}

std::string AmplitudeClient::MakeEvent(const std::string& type, const nlohmann::ordered_json& properties, const std::string& insertId,
                                       const nlohmann::ordered_json* extra, int64_t sessionId) const
{
    // Written as text: this runs on the main thread for every event, and the
    // device fields (the same for every event) are serialised once, when they change.
    std::string text;
    text.reserve(512);
    text += '{';
    text += _deviceFields;
    if (!_userId.empty()) {
        text += ",\"user_id\":";
        text += Json(_userId);
    }
    text += ",\"event_type\":";
    text += Json(type);
    fmt::format_to(std::back_inserter(text), ",\"time\":{},\"session_id\":{},\"insert_id\":\"{}\"", NowMs(), sessionId >= 0 ? sessionId : _sessionStart, insertId);
    if (extra)
        for (const auto& [key, value] : extra->items()) {
            text += ',';
            text += Json(key);
            text += ':';
            text += Json(value);
        }
    text += ",\"event_properties\":";
    if (properties.is_object()) text += Json(properties);
    else if (properties.is_null()) text += "{}";
    else text += Json(nlohmann::ordered_json{{"value", properties}}); // Amplitude takes only objects; keep the value anyway
    text += ",\"user_properties\":";
    text += Json(_userProperties);
    text += '}';
    return text;
}

void AmplitudeClient::RefreshDeviceFields()
{
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    StampDevice(fields);
    _deviceFields = Json(fields);
    // Turns {"a":1} into "a":1, ready to be placed inside an event's own braces.
    _deviceFields = _deviceFields.substr(1, _deviceFields.size() - 2); // without the braces
}

// Serves both an empty object and a held event that already has these fields. That is why a
// withheld country or ip is erased and not just left unset: the options may have changed since the
// event was made.
void AmplitudeClient::StampDevice(nlohmann::ordered_json& event) const
{
    event["device_id"] = _device.deviceUniqueIdentifier;
    event["app_version"] = _device.appVersion;
    event["platform"] = _device.platform;
    event["os_name"] = _device.platform;
    event["os_version"] = _device.operatingSystemVersion;
    event["device_model"] = _device.deviceModel;
    if (!_device.language.empty()) event["language"] = _device.language;
    // The tracking options decide which device facts go out. The desktop
    // knows no city, carrier, advertising or vendor id, so those switches
    // have nothing to hold back here; the country comes from the locale and
    // the IP address is the request's own ("$remote").
    if (_tracking.country && !_device.country.empty()) event["country"] = _device.country;
    else event.erase("country");
    if (_tracking.ipAddress) event["ip"] = "$remote";
    else event.erase("ip");
}

void AmplitudeClient::Append(std::string insertId, std::string event)
{
    if (Outbox* outbox = _link.Live()) {
        outbox->Append(kServiceName, std::move(insertId), std::move(event));
        return;
    }
    if (_early.size() >= kMaxEarlyEvents) {
        _early.erase(_early.begin());
        if (_logging) Log::Warning("Amplitude: not attached to an outbox; the oldest held event was dropped");
    }
    _early.emplace_back(std::move(insertId), std::move(event));
}

void AmplitudeClient::LogEvent(const std::string& type, const nlohmann::ordered_json& properties, int64_t sessionId)
{
    if (type.empty()) {
        Log::Warning("Amplitude: an event without a type is not logged");
        return;
    }
    std::string insertId = Uuid::NewV4();
    Append(insertId, MakeEvent(type, properties, insertId, nullptr, sessionId));
    if (_logging) Log::Info(fmt::format("Amplitude: logged event {}", type));
}

void AmplitudeClient::UploadEvents()
{
    if (Outbox* outbox = _link.Live()) outbox->SendNow(kServiceName);
}

void AmplitudeClient::LogRevenue(std::string productId, int quantity, double price)
{
    std::string insertId = Uuid::NewV4();
    // The price is per unit: 2 at 0.99 gives a revenue of 1.98. These fields go in at the event's
    // top level through extra, while event_properties stays empty.
    nlohmann::ordered_json revenue = {{"productId", std::move(productId)}, {"quantity", quantity}, {"price", price}, {"revenue", price * quantity}};
    std::string event = MakeEvent("revenue_amount", nlohmann::ordered_json::object(), insertId, &revenue);
    Append(std::move(insertId), std::move(event));
}

void AmplitudeClient::SetSessionStart(int64_t startMs)
{
    // A negative value counts as unset, so a later Init would replace it with the current time.
    _sessionStart = startMs;
}

} // namespace Engine
