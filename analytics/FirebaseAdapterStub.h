#pragma once
// ---------------------------------------------------------------------------
// FirebaseAdapterStub: a Firebase adapter that does nothing, for builds
// without Firebase. The module itself always uses FirebaseAdapter.
// ---------------------------------------------------------------------------
#include "analytics/IFirebaseAdapter.h"

namespace QuillonModules::Analytics {

class FirebaseAdapterStub : public IFirebaseAdapter {
public:
    void Initialize(const AnalyticsModuleSettings&) override {}
    void TrackEvent(const std::string&, const AnalyticsDictionary&) override {}
};

} // namespace QuillonModules::Analytics
