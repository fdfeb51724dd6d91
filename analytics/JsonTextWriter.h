#pragma once
// ---------------------------------------------------------------------------
// JsonTextWriter: writes one compact JSON object straight into a text
// buffer — the stored form of the user-data records.
//
// Records are saved before every event, so their text is written without
// building a JSON tree first. Texts are escaped as JSON requires; a text that
// is not valid UTF-8 has its bad bytes replaced (U+FFFD), as the JSON
// library's own writer does, so what is written always reads back.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuillonModules::Analytics {

class JsonTextWriter {
public:
    // Clears the buffer and opens the object.
    explicit JsonTextWriter(std::string& out);

    void Field(std::string_view name, std::string_view text);
    void Field(std::string_view name, const std::string& text) { Field(name, std::string_view(text)); }
    void Field(std::string_view name, const char* text) { Field(name, std::string_view(text)); }
    void Field(std::string_view name, int64_t number);
    void Field(std::string_view name, int32_t number) { Field(name, static_cast<int64_t>(number)); }
    void Field(std::string_view name, bool flag);
    void Field(std::string_view name, const std::vector<std::string>& texts);
    // Closes the object; the buffer then holds the text.
    void End();

    static void AppendString(std::string& out, std::string_view text);

private:
    void Name(std::string_view name);

    std::string& m_out;
    bool m_first = true;
};

} // namespace QuillonModules::Analytics
