#pragma once
// ---------------------------------------------------------------------------
// AnalyticsValue: one loosely typed value of an event or user-data map —
// text, 32-bit or 64-bit integer, boolean, floating-point number, or null.
//
// Every map that leaves the module as texts (stored queue, conversion data,
// AppsFlyer, log lines) uses one text form, so a value reads the same
// wherever it shows up: texts as they are, integers in decimal, booleans
// "True"/"False", numbers in their shortest round-trip form. Null has two
// spellings: nothing in log lines, STRING_NULL_VALUE where it must survive a
// round trip through texts.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace QuillonModules::Analytics {

class AnalyticsValue {
public:
    static constexpr std::string_view STRING_NULL_VALUE = "__ANALYTICS_MODULE_NULL_VALUE";

    using Storage = std::variant<std::monostate, std::string, int32_t, int64_t, bool, double>;

    AnalyticsValue() = default;
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(std::string text) : m_value(std::move(text)) {}
    AnalyticsValue(std::string_view text) : m_value(std::string(text)) {}
    AnalyticsValue(const char* text) : m_value(std::string(text)) {}
    AnalyticsValue(int32_t number) : m_value(number) {}
    AnalyticsValue(int64_t number) : m_value(number) {}
    AnalyticsValue(bool flag) : m_value(flag) {}
    AnalyticsValue(double number) : m_value(number) {}
    AnalyticsValue(float number) : m_value(static_cast<double>(number)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    const Storage& Get() const { return m_value; }
    template <class T>
    const T* As() const { return std::get_if<T>(&m_value); }

    // Setters reuse this value's text buffer where it already holds a text.
    void Assign(const AnalyticsValue& other) { m_value = other.m_value; }
    void SetText(std::string_view text) {
        if (auto* held = std::get_if<std::string>(&m_value)) {
            held->assign(text);
        } else {
            m_value.emplace<std::string>(text);
        }
    }
    void SetNull() { m_value = std::monostate{}; }
    template <class T>
    void SetNumber(T number) { m_value = number; }

    // The log form: null gives the empty text.
    std::string Text() const;
    // The stored form: null gives STRING_NULL_VALUE.
    std::string StoredText() const;
    // Appends the log form without building a temporary text.
    void AppendText(std::string& out) const;
    // Reads a stored text back: STRING_NULL_VALUE gives null, anything else the text.
    static AnalyticsValue FromStoredText(std::string_view text);

    bool operator==(const AnalyticsValue& other) const = default;

private:
    Storage m_value;
};

} // namespace QuillonModules::Analytics
