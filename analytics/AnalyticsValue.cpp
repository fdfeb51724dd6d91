/*
 * Turns analytics values into text and back. Text and StoredText both build on AppendText and
 * differ only for null, which StoredText writes as STRING_NULL_VALUE so that FromStoredText can
 * recognise it.
 */
#include "analytics/AnalyticsValue.h"

#include <charconv>

#include "engine/portable/NumberText.h"

namespace QuillonModules::Analytics {

namespace {
template <class Number>
void AppendNumber(std::string& out, Number number) {
    // The longest integer used here, the smallest int64_t, takes 20 characters with its sign, so
    // the conversion always fits.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}
} // namespace

void AnalyticsValue::AppendText(std::string& out) const {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const {}
        void operator()(const std::string& text) const { out += text; }
        void operator()(int32_t number) const { AppendNumber(out, number); }
        void operator()(int64_t number) const { AppendNumber(out, number); }
        void operator()(bool flag) const { out += flag ? "True" : "False"; }
        void operator()(double number) const { Engine::AppendShortestText(out, number); }
    };
    std::visit(Visitor{out}, m_value);
}

std::string AnalyticsValue::Text() const {
    std::string out;
    AppendText(out);
    return out;
}

std::string AnalyticsValue::StoredText() const {
    if (IsNull()) return std::string(STRING_NULL_VALUE);
    return Text();
}

// Only null gets its type back: the integer 42 is stored as "42" and returns as a text, not a
// number.
AnalyticsValue AnalyticsValue::FromStoredText(std::string_view text) {
    if (text == STRING_NULL_VALUE) return AnalyticsValue();
    return AnalyticsValue(text);
}

} // namespace QuillonModules::Analytics
