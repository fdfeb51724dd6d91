#pragma once
// ---------------------------------------------------------------------------
// JsonFields: strict readers of one optional member of a stored record.
//
// A missing member leaves the field untouched (its default); a member of the
// wrong type, or a number that does not fit the field, throws
// std::out_of_range or nlohmann's type_error, so a damaged record is never
// half-believed. 64-bit timestamps are read without going through floating
// point, so every bit survives.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuillonModules::Analytics::JsonFields {

void Read(const nlohmann::json& json, std::string_view name, std::string& field);
void Read(const nlohmann::json& json, std::string_view name, bool& field);
void Read(const nlohmann::json& json, std::string_view name, int32_t& field);
void Read(const nlohmann::json& json, std::string_view name, int64_t& field);
void Read(const nlohmann::json& json, std::string_view name, std::vector<std::string>& field);
// The member under `name`, or under `olderName` when only that one is there; null when neither is.
const nlohmann::json* Member(const nlohmann::json& json, std::string_view name, std::string_view olderName = {});
// Dump that never throws on text that is not valid UTF-8 (bad bytes are replaced).
std::string Compact(const nlohmann::ordered_json& json);

} // namespace QuillonModules::Analytics::JsonFields
