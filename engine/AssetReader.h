#pragma once
// ---------------------------------------------------------------------------
// AssetReader: strict reading of one JSON object of an asset.
//
// Tuning is loaded so that a missing or wrong field stops start-up with its
// name instead of quietly becoming zero: every read names the field it wants
// and what it expects, and any mismatch throws an AssetError carrying the full
// dotted field name ("powerUpData[2].duration"), the value found as JSON text
// (or "missing") and the expectation ("a number from 5 to 40"). Ranges are
// inclusive. Readers of nested objects and array elements extend the name, so
// the message always points at the exact spot in the file.
//
// A reader remembers every field it was asked for. Once a reader has read
// its object, RefuseUnknownFields() stops at the first member it never asked
// for, so a misspelt field is an error instead of a silently used default.
// Members whose name starts with an underscore ("_comment") are the files'
// documentation and always allowed.
//
// A reader refers to the JSON it was given; that JSON must outlive it.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/AssetError.h"

namespace Engine {

class AssetReader {
public:
    // path is the dotted name of this object inside the file ("" for the top);
    // throws AssetError if the JSON is not an object.
    AssetReader(std::string file, const nlohmann::ordered_json& object, std::string path = "");

    float Float(std::string_view field) const;
    float Float(std::string_view field, float min, float max) const;
    // Integral numbers only (3 or 3.0, not 3.5), within int32.
    int32_t Int(std::string_view field) const;
    int32_t Int(std::string_view field, int32_t min, int32_t max) const;
    bool Bool(std::string_view field) const;
    std::string String(std::string_view field) const;
    AssetReader Object(std::string_view field) const;
    // An array whose elements are all objects.
    std::vector<AssetReader> Objects(std::string_view field) const;
    std::vector<std::string> Strings(std::string_view field) const;
    std::vector<int32_t> Ints(std::string_view field) const;
    std::vector<int32_t> Ints(std::string_view field, int32_t min, int32_t max) const;
    std::vector<float> Floats(std::string_view field) const;
    // An array of exactly 3 numbers.
    glm::vec3 Vec3(std::string_view field) const;
    // "#RRGGBB" / "#RRGGBBAA", or an array of 3 or 4 numbers from 0 to 1; alpha defaults to 1.
    glm::vec4 Color(std::string_view field) const;
    // For optional fields: true if the field is present (even as null).
    bool Has(std::string_view field) const;
    // Throws AssetError for the first member that no read above asked for.
    void RefuseUnknownFields() const;
    // Throws AssetError unless the array `field` has from min to max elements.
    void RequireCount(std::string_view field, std::size_t min, std::size_t max) const;

    // Accepts the name as text or the enumerator's integer value.
    template <class E>
    E Enum(std::string_view field, const std::vector<std::pair<std::string_view, E>>& names) const
    {
        const nlohmann::ordered_json* value = Find(field);
        if (value && value->is_string()) {
            const auto& text = value->get_ref<const std::string&>();
            for (const auto& [name, enumerator] : names)
                if (name == text) return enumerator;
        } else if (value) {
            if (std::optional<int64_t> number = IntegerOf(*value)) {
                for (const auto& [name, enumerator] : names)
                    if (static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(enumerator)) == *number) return enumerator;
            }
        }
        std::string expected = "one of ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) expected += ", ";
            expected += names[i].first;
        }
        Fail(FullName(field), value, expected);
    }

    const nlohmann::ordered_json& Json() const { return *_json; }
    const std::string& File() const { return _file; }
    // The dotted name of this object inside the file ("" for the top).
    const std::string& Path() const { return _path; }

private:
    const nlohmann::ordered_json* Find(std::string_view field) const;
    std::string FullName(std::string_view field) const;
    [[noreturn]] void Fail(const std::string& fullName, const nlohmann::ordered_json* value, std::string_view expected) const;
    // The array `field`, each element read by `convert` (an empty optional: not `elementKind`).
    template <class T, class Convert>
    std::vector<T> ArrayOf(std::string_view field, std::string_view arrayKind, std::string_view elementKind,
                           Convert convert) const;
    // The integer a JSON number stands for exactly, if any.
    static std::optional<int64_t> IntegerOf(const nlohmann::ordered_json& value);

    std::string _file;
    const nlohmann::ordered_json* _json;
    std::string _path;
    mutable std::vector<std::string> _asked; // every field a read asked for, known or not
};

} // namespace Engine
