#pragma once
// ---------------------------------------------------------------------------
// AScriptableTrackerOf<T>: a tracker whose user data is a record of type T,
// stored under the tracker's playerPrefsKey.
//
// The record is loaded (or created) on first use and then kept in memory for
// the life of the tracker; a subclass may replace it. Everything else — the
// connection to the module, the event cache, the scratch event map — is the
// same for every tracker and lives in AScriptableTracker.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>

#include "analytics/AScriptableTracker.h"
#include "analytics/UserDataLoader.h"

namespace QuillonModules::Analytics {

template <class T>
class AScriptableTrackerOf : public AScriptableTracker {
public:
    using AScriptableTracker::AScriptableTracker;

    // The key-value store key of this tracker's record.
    virtual std::string playerPrefsKey() const = 0;
    AUserData& GetUserData() override { return userData(); }
    // A module connects once per run; the record is then read from that run's store.
    void InternalInitialize(AnalyticsModule& module) override {
        m_userData.reset();
        AScriptableTracker::InternalInitialize(module);
    }

protected:
    T& userData() {
        if (!m_userData) m_userData = UserDataLoader::Load<T>(playerPrefsKey());
        return *m_userData;
    }
    void SetUserData(std::unique_ptr<T> record) { m_userData = std::move(record); }

private:
    std::unique_ptr<T> m_userData;
};

} // namespace QuillonModules::Analytics
