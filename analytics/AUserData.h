#pragma once
// ---------------------------------------------------------------------------
// AUserData: a persisted record of facts about the user that goes out with
// every Amplitude event as user properties.
//
// Each record lives in the key-value store under its own key, as one compact
// JSON object of its saved fields in declaration order, base field first
// ("playerPrefsKey"). Records are saved before every event, so the text is
// written directly (JsonTextWriter) into a buffer the record keeps. Reading accepts members in any order, keeps the
// default for missing ones and ignores unknown ones, so records written by
// older or newer versions still load. A member of the wrong type makes the
// whole text unreadable (ReadJson throws), and the loader starts over.
// ---------------------------------------------------------------------------
#include <string>

#include <nlohmann/json.hpp>

namespace QuillonModules::Analytics {

class AnalyticsDictionary;
class JsonTextWriter;

class AUserData {
public:
    std::string playerPrefsKey;

    virtual ~AUserData() = default;

    // The record as people read it in log lines; plain records show their type's name.
    virtual std::string ToString() const = 0;
    // Fills a brand-new record.
    virtual void InitializeUserData() = 0;
    // Checks a loaded record; an invalid one is replaced by a new record.
    virtual bool IsValid() = 0;
    // Adds the record's user properties to the map.
    virtual void Populate(AnalyticsDictionary& into) const = 0;

    // Stores the JSON text under playerPrefsKey (the store is not flushed).
    void Save() const;
    // The stored form.
    std::string ToJsonText() const;
    nlohmann::ordered_json ToJson() const;
    // Writes the stored form into a buffer (cleared first).
    void WriteJsonText(std::string& out) const;
    // Reads the saved fields; throws nlohmann::json::exception (or std::out_of_range)
    // for a member of the wrong type.
    void ReadJson(const nlohmann::json& json);

protected:
    // The saved fields after "playerPrefsKey", in declaration order.
    virtual void WriteFields(JsonTextWriter& json) const = 0;
    virtual void ReadFields(const nlohmann::json& json) = 0;

private:
    mutable std::string m_text; // reused by Save
};

} // namespace QuillonModules::Analytics
