#pragma once
// ---------------------------------------------------------------------------
// NoUserDataScriptableTracker: a tracker that only reports events. Its record
// is EmptyUserData ("NO_USER_DATA"), which adds no user properties. A base
// for such trackers and usable as it is.
// ---------------------------------------------------------------------------
#include <string>

#include "analytics/AScriptableTrackerOf.h"
#include "analytics/EmptyUserData.h"

namespace QuillonModules::Analytics {

class NoUserDataScriptableTracker : public AScriptableTrackerOf<EmptyUserData> {
public:
    explicit NoUserDataScriptableTracker(std::string name = "NoUserDataScriptableTracker")
        : AScriptableTrackerOf(std::move(name)) {}

    std::string playerPrefsKey() const override { return "NO_USER_DATA"; }

protected:
    void Initialize() override {}
};

} // namespace QuillonModules::Analytics
