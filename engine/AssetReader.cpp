/*
 * Turns the members of one JSON object into typed values, or throws an AssetError that names the
 * exact spot. A typed read looks its field up through Find, which also notes the name as asked
 * for; a conversion then gives the value or nothing, and whatever does not fit ends in Fail.
 * Readers of nested objects get the extended name as their path and start their own list of asked
 * names. RefuseUnknownFields compares that list with the object's members, so it belongs after the
 * last read, optional fields included.
 */
#include "engine/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Engine {

namespace {

using JsonValue = nlohmann::ordered_json;

// Counts bytes of JSON text with the closing "..." included: a longer value keeps its first 57.
constexpr std::size_t kMaxValueText = 60;

// The value as it appears in the message: compact JSON, shortened so a big
// array still leaves a readable single line.
std::string ValueText(const JsonValue* value)
{
    // A null pointer means the field is absent; a JSON null is a real value and prints as "null".
    if (!value) return "missing";
    // The replace handler matters because dump() throws on invalid UTF-8 by default, and that
    // exception would take the place of the AssetError being built.
    std::string text = value->dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    if (text.size() > kMaxValueText) text = text.substr(0, kMaxValueText - 3) + "...";
    return text;
}

std::optional<float> FloatOf(const JsonValue& value)
{
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // Tests the narrowed value: 1e39 is finite as a double but too large for a float, so it is
    // refused here.
    if (!std::isfinite(static_cast<float>(number))) return std::nullopt;
    return static_cast<float>(number);
}

// Takes and passes on an empty optional, so it chains directly onto IntegerOf: 3000000000 fits
// int64 there but is refused here.
std::optional<int32_t> Int32Of(std::optional<int64_t> number)
{
    if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*number);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits fills one channel, scaled by 255. "#FF8000" has 7 characters, so i takes 1,
// 3 and 5 and gives 255/255 = 1, 128/255 = about 0.502 and 0, while alpha keeps the 1 it started
// with.
std::optional<glm::vec4> HexColour(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    glm::vec4 colour(1.f);
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        colour[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return colour;
}

constexpr std::string_view kColourExpected = "a colour \"#RRGGBB\" or \"#RRGGBBAA\", or an array of 3 or 4 numbers from 0 to 1";

} // namespace

AssetReader::AssetReader(std::string file, const nlohmann::ordered_json& object, std::string path)
    : _file(std::move(file)), _json(&object), _path(std::move(path))
{
    // Runs after the members are set, since Fail needs _file. The top object has no name of its
    // own, so "(top level)" stands in; an empty field name is kept for errors about the whole
    // file.
    if (!object.is_object()) Fail(_path.empty() ? std::string("(top level)") : _path, &object, "an object");
}

const nlohmann::ordered_json* AssetReader::Find(std::string_view field) const
{
    // Notes the name even when the member is absent, and once only however often it is read. The
    // list is mutable so that const reads can add to it.
    if (std::find(_asked.begin(), _asked.end(), field) == _asked.end()) _asked.emplace_back(field);
    auto found = _json->find(std::string(field));
    return found == _json->end() ? nullptr : &*found;
}

std::string AssetReader::FullName(std::string_view field) const
{
    return _path.empty() ? std::string(field) : fmt::format("{}.{}", _path, field);
}

// Being [[noreturn]], this lets the reads that return a value end in a call to it without a return
// statement.
void AssetReader::Fail(const std::string& fullName, const nlohmann::ordered_json* value, std::string_view expected) const
{
    throw AssetError(_file, fullName, ValueText(value), std::string(expected));
}

std::optional<int64_t> AssetReader::IntegerOf(const nlohmann::ordered_json& value)
{
    // The library's is_number_integer() is also true for unsigned numbers, so those are left to
    // the next branch, where values above the int64 maximum are refused instead of wrapping to
    // negative ones.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 3.0 is an integer written as a float; 3.5 and anything beyond int64 are not.
        if (std::trunc(number) != number || std::fabs(number) > 9.0e18) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

float AssetReader::Float(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value)
        if (auto number = FloatOf(*value)) return *number;
    Fail(FullName(field), value, "a number");
}

float AssetReader::Float(std::string_view field, float min, float max) const
{
    const JsonValue* value = Find(field);
    // Compares as float, after narrowing. With a minimum of 0.1f, a file's 0.1 passes because both
    // round to the same float; as a double it would lie just below the bound and be refused.
    if (value)
        if (auto number = FloatOf(*value); number && *number >= min && *number <= max) return *number;
    Fail(FullName(field), value, fmt::format("a number from {} to {}", min, max));
}

int32_t AssetReader::Int(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value)
        if (auto number = Int32Of(IntegerOf(*value))) return *number;
    Fail(FullName(field), value, "an integer");
}

int32_t AssetReader::Int(std::string_view field, int32_t min, int32_t max) const
{
    const JsonValue* value = Find(field);
    if (value)
        if (auto number = Int32Of(IntegerOf(*value)); number && *number >= min && *number <= max) return *number;
    Fail(FullName(field), value, fmt::format("an integer from {} to {}", min, max));
}

bool AssetReader::Bool(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value && value->is_boolean()) return value->get<bool>();
    Fail(FullName(field), value, "a boolean");
}

std::string AssetReader::String(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value && value->is_string()) return value->get<std::string>();
    Fail(FullName(field), value, "a string");
}

AssetReader AssetReader::Object(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value && value->is_object()) return AssetReader(_file, *value, FullName(field));
    Fail(FullName(field), value, "an object");
}

std::vector<AssetReader> AssetReader::Objects(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (!value || !value->is_array()) Fail(FullName(field), value, "an array of objects");
    std::vector<AssetReader> readers;
    readers.reserve(value->size());
    // The index goes into each reader's path, so a read of "duration" in the third element reports
    // "powerUpData[2].duration". An element that is not an object throws from the constructor
    // under its indexed name.
    for (std::size_t i = 0; i < value->size(); ++i)
        readers.emplace_back(_file, (*value)[i], fmt::format("{}[{}]", FullName(field), i));
    return readers;
}

// Stops at the first element that `convert` turns down and reports that element, not the whole
// array. An empty array is accepted and gives an empty vector; a caller that needs elements checks
// with RequireCount.
template <class T, class Convert>
std::vector<T> AssetReader::ArrayOf(std::string_view field, std::string_view arrayKind, std::string_view elementKind,
                                    Convert convert) const
{
    const JsonValue* value = Find(field);
    if (!value || !value->is_array()) Fail(FullName(field), value, arrayKind);
    std::vector<T> result;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const JsonValue& element = (*value)[i];
        std::optional<T> read = convert(element);
        if (!read) Fail(fmt::format("{}[{}]", FullName(field), i), &element, elementKind);
        result.push_back(std::move(*read));
    }
    return result;
}

std::vector<std::string> AssetReader::Strings(std::string_view field) const
{
    return ArrayOf<std::string>(field, "an array of strings", "a string", [](const JsonValue& e) {
        return e.is_string() ? std::optional<std::string>(e.get<std::string>()) : std::nullopt;
    });
}

std::vector<int32_t> AssetReader::Ints(std::string_view field) const
{
    return ArrayOf<int32_t>(field, "an array of integers", "an integer",
                            [](const JsonValue& e) { return Int32Of(IntegerOf(e)); });
}

std::vector<int32_t> AssetReader::Ints(std::string_view field, int32_t min, int32_t max) const
{
    // Every element must be an integer before any range is checked: for 0 to 10, [99, "x"] is
    // reported at [1], not [0]. This read has also proved that the field is an array, so the Find
    // below can be dereferenced.
    std::vector<int32_t> result = Ints(field);
    for (std::size_t i = 0; i < result.size(); ++i)
        if (result[i] < min || result[i] > max)
            Fail(fmt::format("{}[{}]", FullName(field), i), &(*Find(field))[i], fmt::format("an integer from {} to {}", min, max));
    return result;
}

std::vector<float> AssetReader::Floats(std::string_view field) const
{
    return ArrayOf<float>(field, "an array of numbers", "a number", [](const JsonValue& e) { return FloatOf(e); });
}

glm::vec3 AssetReader::Vec3(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value && value->is_array() && value->size() == 3) {
        auto x = FloatOf((*value)[0]), y = FloatOf((*value)[1]), z = FloatOf((*value)[2]);
        if (x && y && z) return {*x, *y, *z};
    }
    // A bad component is reported with the whole array as its value, unlike the element reads
    // above, which name the index.
    Fail(FullName(field), value, "an array of 3 numbers");
}

glm::vec4 AssetReader::Color(std::string_view field) const
{
    const JsonValue* value = Find(field);
    if (value && value->is_string()) {
        if (auto colour = HexColour(value->get_ref<const std::string&>())) return *colour;
    } else if (value && value->is_array() && (value->size() == 3 || value->size() == 4)) {
        // Starts at 1 in each channel, so an array of 3 numbers leaves alpha opaque.
        glm::vec4 colour(1.f);
        bool good = true;
        for (std::size_t i = 0; i < value->size() && good; ++i) {
            auto channel = FloatOf((*value)[i]);
            good = channel && *channel >= 0.f && *channel <= 1.f;
            if (good) colour[static_cast<glm::length_t>(i)] = *channel;
        }
        if (good) return colour;
    }
    Fail(FullName(field), value, kColourExpected);
}

// Goes through Find, so testing for an optional field also counts as asking for it, and
// RefuseUnknownFields then accepts the member even if its value is not read.
bool AssetReader::Has(std::string_view field) const { return Find(field) != nullptr; }

void AssetReader::RefuseUnknownFields() const
{
    // Looks at this object's own members only. A nested object passes once its name was asked for;
    // its contents are checked only by calling this on the reader that read them.
    for (const auto& [name, value] : _json->items()) {
        if (name.starts_with('_')) continue; // documentation, such as "_comment"
        if (std::find(_asked.begin(), _asked.end(), name) != _asked.end()) continue;
        Fail(FullName(name), &value, "no such field here (a typo? notes go under \"_comment\")");
    }
}

void AssetReader::RequireCount(std::string_view field, std::size_t min, std::size_t max) const
{
    // A missing field or one that is not an array fails with the same expectation as a wrong
    // count.
    const JsonValue* value = Find(field);
    if (value && value->is_array() && value->size() >= min && value->size() <= max) return;
    if (min == max) Fail(FullName(field), value, fmt::format("an array of exactly {} elements", min));
    Fail(FullName(field), value, fmt::format("an array of {} to {} elements", min, max));
}

} // namespace Engine
