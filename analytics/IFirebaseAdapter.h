#pragma once
// ---------------------------------------------------------------------------
// IFirebaseAdapter: how the module sends Firebase Analytics events, so that
// builds without Firebase can plug in FirebaseAdapterStub.
// ---------------------------------------------------------------------------
#include <string>

namespace QuillonModules::Analytics {

class AnalyticsDictionary;
class AnalyticsModuleSettings;

class IFirebaseAdapter {
public:
    virtual ~IFirebaseAdapter() = default;
    virtual void Initialize(const AnalyticsModuleSettings& settings) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) = 0;
};

} // namespace QuillonModules::Analytics
