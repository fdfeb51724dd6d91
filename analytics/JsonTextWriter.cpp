/*
 * Builds the object by appending to the caller's buffer, which must outlive the writer because
 * only a reference is held. The constructor writes the opening brace, each Field call adds a name
 * and a value through Name, and End adds the closing brace. The text is complete JSON only after
 * End, which must be called once and last.
 */
#include "analytics/JsonTextWriter.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace QuillonModules::Analytics {

JsonTextWriter::JsonTextWriter(std::string& out) : m_out(out) {
    m_out.clear();
    m_out += '{';
}

void JsonTextWriter::Name(std::string_view name) {
    // The comma goes before every name but the first, so no trailing comma has to be removed in
    // End.
    if (!m_first) m_out += ',';
    m_first = false;
    AppendString(m_out, name);
    m_out += ':';
}

void JsonTextWriter::Field(std::string_view name, std::string_view text) {
    Name(name);
    AppendString(m_out, text);
}

void JsonTextWriter::Field(std::string_view name, int64_t number) {
    Name(name);
    // The longest int64_t text, -9223372036854775808, has 20 characters, so to_chars always has
    // room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
}

void JsonTextWriter::Field(std::string_view name, bool flag) {
    Name(name);
    m_out += flag ? "true" : "false";
}

void JsonTextWriter::Field(std::string_view name, const std::vector<std::string>& texts) {
    Name(name);
    m_out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) m_out += ',';
        AppendString(m_out, texts[i]);
    }
    m_out += ']';
}

void JsonTextWriter::End() { m_out += '}'; }

// Scans the text before writing anything: one byte beyond ASCII hands the whole text to the
// library, which adds its own quotes. Pure ASCII is escaped by the loop below.
void JsonTextWriter::AppendString(std::string& out, std::string_view text) {
    for (const char c : text) {
        // Where char is signed, such bytes are negative, and without the cast the comparison would
        // never be true.
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Beyond ASCII the library's writer checks the UTF-8 and replaces what is broken.
            out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += HEX[(c >> 4) & 0xF];
                out += HEX[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace QuillonModules::Analytics
