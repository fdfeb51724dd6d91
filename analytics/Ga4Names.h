#pragma once
// ---------------------------------------------------------------------------
// Ga4Names: event and parameter names in the form Google Analytics 4 (and so
// Firebase) takes — letters, digits and underscores, starting with a letter,
// at most 40 characters, none of the names or prefixes it reserves.
//
// A valid name is kept as it is. Any other is mapped, always to the same
// result: every run of other characters becomes one "_", leading and
// trailing "_" go, a name that does not start with a letter gets "e_" (events)
// or "p_" (parameters) in front, and the result is cut to 40 characters. A
// reserved event name ("first_open", "session_start", …) or a name with a
// reserved prefix ("firebase_", "google_", "ga_") gets "game_" in front, so
// the module's events never pose as the ones the service counts itself.
// The README lists the mapping of the module's own events.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <string>
#include <string_view>

namespace QuillonModules::Analytics {

class Ga4Names {
public:
    static constexpr std::size_t MAX_LENGTH = 40;

    static std::string EventName(std::string_view name);
    static std::string ParameterName(std::string_view name);
    // Whether a name may be sent as it is (as an event name when isEvent).
    static bool IsValid(std::string_view name, bool isEvent);
};

} // namespace QuillonModules::Analytics
