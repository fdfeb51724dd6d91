/*
 * Passes session starts, events, uploads and revenue on to the Amplitude service that Initialize
 * fetches and keeps; before that, each of these calls stops at Ready with a warning. TrackEvent
 * turns its two dictionaries into JSON objects that the adapter holds between events, so ToJson
 * can overwrite values in place while the keys stay the same and rebuilds the object when they
 * differ.
 */
#include "analytics/AmplitudeAdapter.h"

#include <fmt/format.h>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsServices.h"

namespace QuillonModules::Analytics {

void AmplitudeAdapter::Initialize(const AnalyticsModuleSettings& settings,
                                  const std::optional<std::string>& customUserId) {
    ANALYTICS_DEBUG_LOG("Initialize Amplitude");
    m_amplitude = &AnalyticsServices::Amplitude();
    m_amplitude->SetLogging(settings.enableAmplitudeLogs);
    m_amplitude->Init(settings.amplitudeApiKey);
    // Without an id, or with an empty one, SetUserId is not called at all.
    if (customUserId && !customUserId->empty()) m_amplitude->SetUserId(*customUserId);
    // The settings say what to track and these options say what to disable, so each flag is
    // negated: trackCity false sends disableCity true.
    m_amplitude->SetTrackingOptions({
        {"disableCity", !settings.trackCity},
        {"disableIPAddress", !settings.trackIPAddress},
        {"disableIDFV", !settings.trackIDFV},
        {"disableIDFA", !settings.trackIDFA},
        {"disableCountry", !settings.trackCountry},
        {"disableCarrier", !settings.trackCarrier},
        {"disableADID", !settings.trackAdvertisingId},
    });
}

bool AmplitudeAdapter::Ready(const std::string& what) const {
    if (m_amplitude) return true;
    ANALYTICS_DEBUG_WARNING("Amplitude is not initialized; dropped " + what);
    return false;
}

void AmplitudeAdapter::StartSession(int64_t sessionId) {
    if (Ready("a session start")) m_amplitude->StartSession(sessionId);
}

void AmplitudeAdapter::TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData,
                                  const AnalyticsDictionary& userData, int64_t sessionId) {
    if (!Ready("event '" + eventName + "'")) return;
    // Each map has its own buffer: sharing one would make the two key sets alternate and force a
    // rebuild almost every time.
    ToJson(userData, m_userProperties);
    ToJson(eventData, m_eventProperties);
    // The clear must come before the set, and both before LogEvent, so that the event goes out
    // with exactly this set.
    m_amplitude->ClearUserProperties();
    m_amplitude->SetUserProperties(m_userProperties);
    m_amplitude->LogEvent(eventName, m_eventProperties, sessionId > 0 ? sessionId : -1);
}

void AmplitudeAdapter::UploadEvents() {
    if (Ready("an upload")) m_amplitude->UploadEvents();
}

void AmplitudeAdapter::TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd) {
    if (!Ready("revenue of '" + itemId + "'")) return;
    m_amplitude->LogRevenue(itemId, quantity, static_cast<double>(priceInUsd));
    ANALYTICS_DEBUG_LOG(fmt::format("TrackRevenue [{}]:\nQuantity: {}\nPrice in USD: {}", itemId, quantity, priceInUsd));
}

namespace {
using Object = nlohmann::ordered_json::object_t;

// Order counts: keys a, b against b, a give false and lead to a rebuild. The size test also keeps
// `it` from running past the end, and the is_object test covers a buffer that is still null, on
// which get_ref would throw.
bool SameKeys(const AnalyticsDictionary& map, const nlohmann::ordered_json& json) {
    if (!json.is_object() || json.size() != map.Count()) return false;
    const Object& object = json.get_ref<const Object&>();
    auto it = object.begin();
    for (const AnalyticsDictionary::Entry& entry : map) {
        if (it->first != entry.key) return false;
        ++it;
    }
    return true;
}

void Assign(nlohmann::ordered_json& slot, const AnalyticsValue& value) {
    std::visit(
        [&slot](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                slot = nullptr;
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Assigning into the string already there can reuse its memory. The type must be
                // tested first, because get_ref throws when the slot holds something else, such as
                // a number from the previous event.
                if (slot.is_string()) {
                    slot.get_ref<std::string&>().assign(held);
                } else {
                    slot = held;
                }
            } else {
                slot = held;
            }
        },
        value.Get());
}
} // namespace

void AmplitudeAdapter::ToJson(const AnalyticsDictionary& map, nlohmann::ordered_json& into) {
    // Events mostly carry the same properties as the one before: then only values change, in place.
    if (SameKeys(map, into)) {
        Object& object = into.get_ref<Object&>();
        auto it = object.begin();
        for (const AnalyticsDictionary::Entry& entry : map) Assign((it++)->second, entry.value);
        return;
    }
    into = nlohmann::ordered_json::object();
    // The map's keys are unique already, so entries are appended without the object's own
    // (linear) duplicate search: filling stays linear in the number of properties.
    Object& object = into.get_ref<Object&>();
    object.reserve(map.Count());
    for (const AnalyticsDictionary::Entry& entry : map) {
        // The null is a placeholder that Assign replaces at once.
        object.emplace_back(entry.key, nullptr);
        Assign(object.back().second, entry.value);
    }
}

} // namespace QuillonModules::Analytics
