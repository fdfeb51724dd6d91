#pragma once
// ---------------------------------------------------------------------------
// AmplitudeAdapter: the module's door to Amplitude — initialisation with the
// tracking options, events that carry the complete current user properties,
// uploads at session end, and revenue.
//
// Every event first clears Amplitude's user properties and then sets the
// whole set it is given, so properties never go stale between events. Values
// keep their types (numbers stay numbers, null stays null). Nothing is sent
// before Initialize; a call before it only warns.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace QuillonModules::Analytics {

class AnalyticsDictionary;
class AnalyticsModuleSettings;
class IAmplitudeService;

class AmplitudeAdapter {
public:
    void Initialize(const AnalyticsModuleSettings& settings, const std::optional<std::string>& customUserId);
    // sessionId: the session the event was reported in; 0 or less for Amplitude's current one.
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData,
                    const AnalyticsDictionary& userData, int64_t sessionId = 0);
    // Tells Amplitude that a new session has begun.
    void StartSession(int64_t sessionId);
    void UploadEvents();
    void TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd);

    // The map as Amplitude's property object, types kept; reuses `into` when the keys are unchanged.
    static void ToJson(const AnalyticsDictionary& map, nlohmann::ordered_json& into);

private:
    bool Ready(const std::string& what) const;

    IAmplitudeService* m_amplitude = nullptr;
    nlohmann::ordered_json m_userProperties;
    nlohmann::ordered_json m_eventProperties;
};

} // namespace QuillonModules::Analytics
