/*
 * Stops at the first byte that is not ASCII white space; an empty text skips the loop and is
 * blank.
 */
#include "analytics/TextChecks.h"

namespace QuillonModules::Analytics {

bool TextChecks::IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

} // namespace QuillonModules::Analytics
