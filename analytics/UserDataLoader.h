#pragma once
// ---------------------------------------------------------------------------
// UserDataLoader: gives a tracker its record — the stored one when it reads
// and checks out, otherwise a brand-new one, initialised and saved at once.
//
// A record is never half-trusted: text that does not read as the record, or
// a record that fails its own IsValid, is logged as an error, kept aside
// (StoredTextBackup) and replaced. The returned record always lives under
// the key it was asked for.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>

#include "analytics/AUserData.h"

namespace QuillonModules::Analytics {

class UserDataLoader {
public:
    template <class T>
    static std::unique_ptr<T> Load(const std::string& key) {
        auto record = std::make_unique<T>();
        if (LoadStored(*record, key)) return record;
        return CreateNew<T>(key);
    }

private:
    template <class T>
    static std::unique_ptr<T> CreateNew(const std::string& key) {
        auto record = std::make_unique<T>();
        Initialize(*record, key);
        return record;
    }
    // True when the text under the key read into the record and the record is valid.
    static bool LoadStored(AUserData& record, const std::string& key);
    // InitializeUserData, key, Save, and the "Creating new user" line.
    static void Initialize(AUserData& record, const std::string& key);
};

} // namespace QuillonModules::Analytics
