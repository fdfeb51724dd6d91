#pragma once
// ---------------------------------------------------------------------------
// IFirebaseAdapter: how the module sends Firebase Analytics events, so that
// builds without Firebase can plug in FirebaseAdapterStub.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

namespace QuillonModules::Analytics {

class AnalyticsDictionary;
class AnalyticsModuleSettings;

class IFirebaseAdapter {
public:
    virtual ~IFirebaseAdapter() = default;
    virtual void Initialize(const AnalyticsModuleSettings& settings) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) = 0;
    // Whether the module's own events go to Firebase too (false: Firebase is off or absent).
    virtual bool ReceivesModuleEvents() const { return false; }
    // A new session; its id (start in ms) goes with every later event.
    virtual void StartSession(int64_t) {}
};

} // namespace QuillonModules::Analytics
