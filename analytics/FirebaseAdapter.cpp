/*
 * Decides whether a Firebase event is sent, held back or dropped, and converts its data to
 * Firebase parameters. Initialize starts the dependency check, and OnDependencyCheck records the
 * outcome and sends the held-back events in order. Both the direct path and the replay end in the
 * private TrackEvent, where the event name is mapped just before sending. The enabled flag and the
 * check's result are shared by all adapters, while the queue belongs to one object.
 */
#include "analytics/FirebaseAdapter.h"

#include <algorithm>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/Ga4Names.h"
#include "engine/Log.h"
#include "engine/portable/NumberText.h"

namespace QuillonModules::Analytics {

namespace {
// The range from tab to carriage return also covers line feed, vertical tab and form feed. Plain
// comparisons keep the result independent of the locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

void FirebaseAdapter::Initialize(const AnalyticsModuleSettings& settings) {
    m_isEnabled = settings.isFirebaseEnabled();
    // Back to undecided before the new check starts, so events are held back until it ends and an
    // earlier result does not apply.
    m_hasDependenciesOk.reset();
    if (!m_isEnabled) {
        ANALYTICS_DEBUG_LOG("Skipping Firebase Initialization");
        return;
    }
    ANALYTICS_DEBUG_LOG("Initialize Firebase");
    // The callback may outlive the adapter. It holds only a weak pointer, so lock fails once the
    // adapter is destroyed and this is not touched.
    std::weak_ptr<bool> alive = m_alive;
    AnalyticsServices::Firebase().CheckAndFixDependenciesAsync([this, alive](bool ok, const std::string& statusName) {
        if (alive.lock()) OnDependencyCheck(ok, statusName);
    });
}

void FirebaseAdapter::OnDependencyCheck(bool ok, const std::string& statusName) {
    if (!ok) {
        // Missing is the usual state of a build without Firebase keys, not a fault.
        if (statusName == "UnavailableMissing")
            Engine::Log::Info("Could not resolve all Firebase dependencies: " + statusName +
                              " (no Firebase keys configured; its events are not sent)");
        else
            Engine::Log::Error("Could not resolve all Firebase dependencies: " + statusName);
        m_hasDependenciesOk = false;
        return;
    }
    ANALYTICS_DEBUG_LOG("Firebase dependencies OK");
    m_hasDependenciesOk = true;
    // Emptied before the replay, so the loop runs over a list that no longer belongs to the
    // member. The parameters are already converted, hence the overload that takes a vector.
    std::vector<FirebaseEventCache> waiting = std::move(eventsToTrack);
    eventsToTrack.clear();
    for (const FirebaseEventCache& event : waiting) TrackEvent(event.eventName, event.parameters);
}

void FirebaseAdapter::TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) {
    if (!m_isEnabled) {
        ANALYTICS_DEBUG_WARNING("Trying to log events to Firebase, but Firebase is disabled! :: Event: " + eventName);
        return;
    }
    // Tests whether a result exists, not what it is: no result holds the event back, true sends
    // it, false drops it silently. Conversion happens at once because eventData is only borrowed
    // from the caller.
    if (!m_hasDependenciesOk) {
        eventsToTrack.push_back({eventName, ConvertEventData_Firebase(&eventData)});
    } else if (*m_hasDependenciesOk) {
        TrackEvent(eventName, ConvertEventData_Firebase(&eventData));
    }
}

void FirebaseAdapter::TrackEvent(const std::string& eventName, const std::vector<FirebaseParameter>& parameters) {
    const std::string name = Ga4Names::EventName(eventName);
    if (name != eventName) ANALYTICS_DEBUG_LOG("Firebase event '" + eventName + "' goes as '" + name + "'");
    AnalyticsServices::Firebase().LogEvent(name, parameters);
}

// Does not wait for the dependency check, so the session id can reach the service before the
// held-back events do.
void FirebaseAdapter::StartSession(int64_t sessionId) {
    if (m_isEnabled) AnalyticsServices::Firebase().SetSessionId(sessionId);
}

std::string FirebaseAdapter::ValidateFirebaseParamName(std::string_view name) {
    std::string blanksReplaced(name);
    // Done before the mapping, which would otherwise collapse a run of blanks: "a  b" becomes
    // "a__b", which is already valid and stays so.
    std::replace(blanksReplaced.begin(), blanksReplaced.end(), ' ', '_');
    return Ga4Names::ParameterName(blanksReplaced);
}

std::vector<FirebaseParameter> FirebaseAdapter::ConvertEventData_Firebase(const AnalyticsDictionary* eventData) const {
    if (!eventData || eventData->Empty()) return m_firebaseEmptyList;
    std::vector<FirebaseParameter> parameters;
    parameters.reserve(eventData->Count());
    for (const AnalyticsDictionary::Entry& entry : *eventData) {
        FirebaseParameter parameter{ValidateFirebaseParamName(entry.key), std::string()};
        if (entry.value.IsNull()) {
            parameter.value = std::string(AnalyticsValue::STRING_NULL_VALUE);
        } else {
            std::string text = entry.value.Text();
            // Goes by the text alone, so a string value "007" is sent as the number 7. Keys that
            // map to the same parameter name are not merged.
            if (const std::optional<double> number = ReadNumber(text)) {
                parameter.value = *number;
            } else {
                parameter.value = std::move(text);
            }
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

// Checks the syntax by hand and builds a plain copy for the parser: " +1,234.5e2 " gives
// "1234.5e2", thus 123450. A leading plus and the commas are left out.
std::optional<double> FirebaseAdapter::ReadNumber(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false;
    // Integer part: digits, with group separators only between digits.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            plain += text[i];
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            digits = true;
        }
    }
    // Rejects empty text, a lone sign and a lone "."; ".5" and "5." pass, since one digit on
    // either side is enough.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool exponentDigits = false;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            exponentDigits = true;
        }
        if (!exponentDigits) return std::nullopt;
    }
    // Left-over characters make the whole text a non-number: "12px" stays text.
    if (i != text.size()) return std::nullopt;
    return Engine::ParseDouble(plain);
}

} // namespace QuillonModules::Analytics
