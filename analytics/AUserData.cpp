/*
 * Turns a user-data record into JSON text and back, and saves that text under the record's own
 * key. The stored text, the string and the JSON object come from one writer, so they cannot differ
 * in fields or order.
 */
#include "analytics/AUserData.h"

#include "analytics/JsonFields.h"
#include "analytics/JsonTextWriter.h"
#include "engine/Prefs.h"

namespace QuillonModules::Analytics {

void AUserData::Save() const {
    WriteJsonText(m_text);
    Engine::Prefs::SetString(playerPrefsKey, m_text);
}

void AUserData::WriteJsonText(std::string& out) const {
    JsonTextWriter json(out);
    json.Field("playerPrefsKey", playerPrefsKey);
    WriteFields(json);
    json.End();
}

std::string AUserData::ToJsonText() const {
    std::string text;
    WriteJsonText(text);
    return text;
}

nlohmann::ordered_json AUserData::ToJson() const { return nlohmann::ordered_json::parse(ToJsonText()); }

void AUserData::ReadJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::out_of_range("a stored record must be a JSON object");
    // Read before the subclass's fields, so if ReadFields throws, the key may already have been
    // replaced.
    JsonFields::Read(json, "playerPrefsKey", playerPrefsKey);
    ReadFields(json);
}

} // namespace QuillonModules::Analytics
