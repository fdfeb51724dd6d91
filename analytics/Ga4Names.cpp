/*
 * Turns arbitrary names into ones that pass IsValid, which both decides whether a name is kept and
 * defines what the mapping must reach. Different names can end up the same: "a b" and "a-b" both
 * give "a_b".
 */
#include "analytics/Ga4Names.h"

#include <algorithm>
#include <array>

namespace QuillonModules::Analytics {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Event names the service sends by itself; a custom event may not use them.
constexpr std::array<std::string_view, 22> kReservedEvents = {
    "ad_activeview", "ad_click",     "ad_exposure",    "ad_impression",          "ad_query",   "ad_reward",
    "adunit_exposure", "app_background", "app_clear_data", "app_exception",      "app_install", "app_remove",
    "app_store_refund", "app_update", "app_upgrade",   "dynamic_link_app_open",  "error",      "first_open",
    "first_visit",   "in_app_purchase", "session_start", "user_engagement"};
// Matched as prefixes, so "screen_view_shop" is refused as well as "screen_view". These apply to
// events only; the list below applies to parameters too.
constexpr std::array<std::string_view, 5> kReservedEventPrefixes = {"notification_", "os_update", "screen_view", "firebase_", "ga_"};
constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsReserved(std::string_view name, bool isEvent) {
    for (std::string_view prefix : kReservedPrefixes)
        if (StartsWith(name, prefix)) return true;
    if (!isEvent) return false;
    for (std::string_view prefix : kReservedEventPrefixes)
        if (StartsWith(name, prefix)) return true;
    return std::find(kReservedEvents.begin(), kReservedEvents.end(), name) != kReservedEvents.end();
}

// Trims even when nothing was cut. An empty event name, turned into "e_", therefore ends as "e".
void CutToLength(std::string& name) {
    if (name.size() > Ga4Names::MAX_LENGTH) name.resize(Ga4Names::MAX_LENGTH);
    while (!name.empty() && name.back() == '_') name.pop_back();
}

std::string Mapped(std::string_view name, bool isEvent) {
    if (Ga4Names::IsValid(name, isEvent)) return std::string(name);
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (IsNameChar(c) && c != '_') {
            out.push_back(c);
        } else if (!out.empty() && out.back() != '_') {
            out.push_back('_');
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty() || !IsLetter(out.front())) out.insert(0, isEvent ? "e_" : "p_");
    CutToLength(out);
    // Tested after the cleaning, which can itself produce a reserved name: "error!" becomes
    // "error", then "game_error". The prefix may push the name past the limit, hence the second
    // cut.
    if (IsReserved(out, isEvent)) {
        out.insert(0, "game_");
        CutToLength(out);
    }
    return out;
}

} // namespace

bool Ga4Names::IsValid(std::string_view name, bool isEvent) {
    // The empty test must come first, as front needs a character. Length counts bytes, which equal
    // characters in any name that passes the next test.
    if (name.empty() || name.size() > MAX_LENGTH || !IsLetter(name.front())) return false;
    if (!std::all_of(name.begin(), name.end(), IsNameChar)) return false;
    return !IsReserved(name, isEvent);
}

std::string Ga4Names::EventName(std::string_view name) { return Mapped(name, true); }

std::string Ga4Names::ParameterName(std::string_view name) { return Mapped(name, false); }

} // namespace QuillonModules::Analytics
