/*
 * Keeps the delivered attribution data as two parallel lists of texts, with flags for "data
 * present" and "timed out". SetConversionData parses the JSON and flattens its top-level members,
 * and Populate later copies the pairs into an event's dictionary. Key i belongs to value i, which
 * is why both lists are replaced together and IsValid compares their sizes.
 */
#include "analytics/ConversionData.h"

#include <exception>
#include <optional>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsValue.h"
#include "analytics/JsonFields.h"
#include "analytics/JsonTextWriter.h"
#include "analytics/TextChecks.h"

namespace QuillonModules::Analytics {

namespace {
using Json = nlohmann::ordered_json;

// The JSON object the text holds, or nothing (the failure is logged).
std::optional<Json> ReadObject(std::string_view text, bool tolerant) {
    try {
        Json json = Json::parse(text, nullptr, true, /*ignore_comments=*/tolerant);
        if (json.is_object()) return json;
        // Thrown only to reach the handler below, so valid JSON such as [1,2] is logged and
        // refused in the same way as broken text.
        throw std::invalid_argument("conversion data is JSON but not an object");
    } catch (const std::exception& e) {
        ANALYTICS_DEBUG_EXCEPTION(e);
        ANALYTICS_DEBUG_ERROR("Conversion data could not be read as a JSON object:\n" + std::string(text));
        return std::nullopt;
    }
}

// The text form of one delivered value; objects and arrays keep their JSON text.
std::string StoredTextOf(const Json& value) {
    // Null becomes the marker text because the lists hold only strings; Populate turns it back
    // into a null.
    if (value.is_null()) return std::string(AnalyticsValue::STRING_NULL_VALUE);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return AnalyticsValue(value.get<bool>()).Text();
    // Must come before the signed check, since is_number_integer is also true for unsigned
    // numbers. Read as int64_t, 18446744073709551615 would come out as -1.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return AnalyticsValue(value.get<int64_t>()).Text();
    if (value.is_number_float()) return AnalyticsValue(value.get<double>()).Text();
    return JsonFields::Compact(value);
}
} // namespace

void ConversionData::SetConversionData(std::string_view text) {
    if (TextChecks::IsBlank(text)) {
        ANALYTICS_DEBUG_WARNING("Empty conversionData");
        m_cachedConversionDataKeys = {};
        m_cachedConversionDataValues = {};
        return;
    }
    std::optional<Json> data = ReadObject(text, false);
    if (!data) data = ReadObject(text, true);
    if (!data) {
        // Unreadable text is replaced by a one-pair placeholder object, so it still counts as
        // present data and blocks a later DoTimeout; the raw text is kept beside it.
        data = Json{{std::string(INVALID_JSON_KEY), std::string(INVALID_JSON_VALUE)}};
        m_rejectedConversionData = std::string(text);
    }
    // An empty object "{}" leaves this false, so DoTimeout can still mark the wait as over.
    m_hasConversionData = !data->empty();
    // Filled as locals and moved in at the end, so an exception halfway through leaves the
    // earlier, matching lists in place.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    keys.reserve(data->size());
    values.reserve(data->size());
    for (const auto& [key, value] : data->items()) {
        keys.push_back(key);
        values.push_back(StoredTextOf(value));
    }
    m_cachedConversionDataKeys = std::move(keys);
    m_cachedConversionDataValues = std::move(values);
    Save();
}

void ConversionData::DoTimeout() {
    // Data that has arrived wins over the timeout: the flag stays as it was and nothing is saved.
    if (m_hasConversionData) {
        ANALYTICS_DEBUG_ERROR("Trying to timeout conversion data but data was present!");
        return;
    }
    m_hasTimedout = true;
    Save();
}

bool ConversionData::IsValid() {
    if (m_cachedConversionDataKeys.size() == m_cachedConversionDataValues.size()) return true;
    ANALYTICS_DEBUG_ERROR("Conversion Keys count doesn't match Conversion Values count");
    return false;
}

void ConversionData::Populate(AnalyticsDictionary& into) const {
    // Bounded by both sizes, so lists of unequal length give only their complete pairs and no read
    // past the end.
    for (std::size_t i = 0; i < m_cachedConversionDataKeys.size() && i < m_cachedConversionDataValues.size(); ++i) {
        const std::string& value = m_cachedConversionDataValues[i];
        if (value == AnalyticsValue::STRING_NULL_VALUE) {
            into.SetNull(m_cachedConversionDataKeys[i]);
        } else {
            into.Set(m_cachedConversionDataKeys[i], value);
        }
    }
}

void ConversionData::WriteFields(JsonTextWriter& json) const {
    json.Field("m_hasTimedout", m_hasTimedout);
    json.Field("m_hasConversionData", m_hasConversionData);
    json.Field("m_cachedConversionDataKeys", m_cachedConversionDataKeys);
    json.Field("m_cachedConversionDataValues", m_cachedConversionDataValues);
    if (!m_rejectedConversionData.empty()) json.Field("m_rejectedConversionData", m_rejectedConversionData);
}

void ConversionData::ReadFields(const nlohmann::json& json) {
    JsonFields::Read(json, "m_hasTimedout", m_hasTimedout);
    JsonFields::Read(json, "m_hasConversionData", m_hasConversionData);
    // Two spellings of the name are accepted here, while WriteFields writes only the one with the
    // prefix. The conversion throws if an element is not a string.
    if (const nlohmann::json* keys = JsonFields::Member(json, "m_cachedConversionDataKeys", "cachedConversionDataKeys"))
        m_cachedConversionDataKeys = keys->get<std::vector<std::string>>();
    if (const nlohmann::json* values =
            JsonFields::Member(json, "m_cachedConversionDataValues", "cachedConversionDataValues"))
        m_cachedConversionDataValues = values->get<std::vector<std::string>>();
    JsonFields::Read(json, "m_rejectedConversionData", m_rejectedConversionData);
}

} // namespace QuillonModules::Analytics
