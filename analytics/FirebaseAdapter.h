#pragma once
// ---------------------------------------------------------------------------
// FirebaseAdapter: the module's door to Firebase Analytics.
//
// Firebase is usable only after its client's dependency check, which ends
// asynchronously (its result handled on the main thread). Until then events
// are converted and kept in order; on success they are logged right after
// "Firebase dependencies OK", on failure they and every later event are
// dropped. The state is class-wide: there is one Firebase per process.
//
// Conversion: event and parameter names follow GA4's rules (Ga4Names: a
// blank becomes "_", and any other name the service would refuse is mapped
// to a valid one); a value whose text reads as a number (white space, sign,
// digits with "," group separators, ".", exponent) goes as a 64-bit float,
// anything else as text, null as the text STRING_NULL_VALUE.
// ---------------------------------------------------------------------------
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/IFirebaseAdapter.h"
#include "analytics/IFirebaseService.h"

namespace QuillonModules::Analytics {

class FirebaseAdapter : public IFirebaseAdapter {
public:
    struct FirebaseEventCache {
        std::string eventName;
        std::vector<FirebaseParameter> parameters;
    };

    void Initialize(const AnalyticsModuleSettings& settings) override;
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) override;
    bool ReceivesModuleEvents() const override { return m_isEnabled; }
    void StartSession(int64_t sessionId) override;

    std::vector<FirebaseParameter> ConvertEventData_Firebase(const AnalyticsDictionary* eventData) const;
    // The parameter name in the form GA4 takes.
    static std::string ValidateFirebaseParamName(std::string_view name);
    // The value a text stands for when it reads as a number.
    static std::optional<double> ReadNumber(std::string_view text);

    static bool IsEnabled() { return m_isEnabled; }
    // Empty until the dependency check has ended.
    static std::optional<bool> HasDependenciesOk() { return m_hasDependenciesOk; }
    // Events waiting for the dependency check, oldest first.
    const std::vector<FirebaseEventCache>& EventsToTrack() const { return eventsToTrack; }

private:
    void OnDependencyCheck(bool ok, const std::string& statusName);
    void TrackEvent(const std::string& eventName, const std::vector<FirebaseParameter>& parameters);

    static inline bool m_isEnabled = false;
    static inline std::optional<bool> m_hasDependenciesOk;

    const std::vector<FirebaseParameter> m_firebaseEmptyList{};
    std::vector<FirebaseEventCache> eventsToTrack;
    // Lets a dependency result that arrives after this adapter is gone be ignored.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace QuillonModules::Analytics
