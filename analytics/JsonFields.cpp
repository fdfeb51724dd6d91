/*
 * Looks up one member of a parsed record and converts it to the type of the field it fills. The
 * Read overloads share Find for the lookup, and the two integer ones pass their type's limits to
 * ReadInteger. The value is converted before it is assigned, so a throw leaves the field as it
 * was.
 */
#include "analytics/JsonFields.h"

#include <limits>
#include <stdexcept>

namespace QuillonModules::Analytics::JsonFields {

namespace {
// The library answers end() for a value that is not an object, so that case also gives null here.
// A member stored as JSON null is found, and converting it throws.
const nlohmann::json* Find(const nlohmann::json& json, std::string_view name) {
    const auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so both kinds
// are handled. A number with a fraction part, even 3.0, matches neither branch and throws.
int64_t ReadInteger(const nlohmann::json& value, std::string_view name, int64_t min, int64_t max) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<int64_t>();
        if (number >= min && number <= max) return number;
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        // Compared as unsigned so that a value above the int64_t maximum cannot wrap to a negative
        // number. For an int32_t field, 3000000000 exceeds 2147483647 and throws.
        if (number <= static_cast<uint64_t>(max)) return static_cast<int64_t>(number);
    }
    throw std::out_of_range("member '" + std::string(name) + "' is not an integer in range: " + value.dump());
}
} // namespace

const nlohmann::json* Member(const nlohmann::json& json, std::string_view name, std::string_view olderName) {
    if (const nlohmann::json* value = Find(json, name)) return value;
    return olderName.empty() ? nullptr : Find(json, olderName);
}

void Read(const nlohmann::json& json, std::string_view name, std::string& field) {
    if (const nlohmann::json* value = Find(json, name)) field = value->get<std::string>();
}

void Read(const nlohmann::json& json, std::string_view name, bool& field) {
    if (const nlohmann::json* value = Find(json, name)) field = value->get<bool>();
}

void Read(const nlohmann::json& json, std::string_view name, int32_t& field) {
    if (const nlohmann::json* value = Find(json, name))
        field = static_cast<int32_t>(
            ReadInteger(*value, name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Read(const nlohmann::json& json, std::string_view name, int64_t& field) {
    if (const nlohmann::json* value = Find(json, name))
        field = ReadInteger(*value, name, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

void Read(const nlohmann::json& json, std::string_view name, std::vector<std::string>& field) {
    if (const nlohmann::json* value = Find(json, name)) field = value->get<std::vector<std::string>>();
}

std::string Compact(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace QuillonModules::Analytics::JsonFields
