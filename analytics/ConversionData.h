#pragma once
// ---------------------------------------------------------------------------
// ConversionData: the install attribution that AppsFlyer delivers, and
// whether the module may stop waiting for it.
//
// States, persisted across launches: waiting → received (accepted once per
// install) or waiting → timed out → possibly received later. Events are held
// back until the data "can be tracked": received or timed out. The data is
// kept as two parallel lists of texts (keys, values; STRING_NULL_VALUE for
// null) in the order AppsFlyer sent them, and goes to Amplitude as texts.
//
// Data that is not JSON still ends the wait: it is recorded as the single
// entry "media_source" = "invalid_json_format". The text as delivered is kept
// in the record beside it (never sent), so a bad delivery loses nothing.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AUserData.h"

namespace QuillonModules::Analytics {

class ConversionData : public AUserData {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY = "Analytics_Conversion_Data";
    static constexpr std::string_view EDITOR_CONVERSION_DATA = "{\"media_source\":\"editor\"}";
    static constexpr std::string_view INVALID_JSON_KEY = "media_source";
    static constexpr std::string_view INVALID_JSON_VALUE = "invalid_json_format";

    // Accepts AppsFlyer's JSON text and saves the record (not for empty text, which only warns).
    void SetConversionData(std::string_view text);
    bool HasReceivedData() const { return m_hasConversionData; }
    bool HasTimedOut() const { return m_hasTimedout; }
    bool CanTrack() const { return m_hasConversionData || m_hasTimedout; }
    // Ends the wait without data; refused (with an error line) once data is there.
    void DoTimeout();

    const std::vector<std::string>& Keys() const { return m_cachedConversionDataKeys; }
    const std::vector<std::string>& Values() const { return m_cachedConversionDataValues; }
    // The last delivery that was not JSON, as delivered; empty when none.
    const std::string& RejectedText() const { return m_rejectedConversionData; }

    std::string ToString() const override { return "ConversionData"; }
    void InitializeUserData() override {}
    bool IsValid() override;
    void Populate(AnalyticsDictionary& into) const override;

protected:
    void WriteFields(JsonTextWriter& json) const override;
    void ReadFields(const nlohmann::json& json) override;

private:
    bool m_hasTimedout = false;
    bool m_hasConversionData = false;
    std::vector<std::string> m_cachedConversionDataKeys;
    std::vector<std::string> m_cachedConversionDataValues;
    std::string m_rejectedConversionData;
};

} // namespace QuillonModules::Analytics
