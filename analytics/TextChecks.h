#pragma once
// ---------------------------------------------------------------------------
// TextChecks: the one definition of a "missing" text used by every validity
// check of the module: empty, or nothing but white space.
// ---------------------------------------------------------------------------
#include <string_view>

namespace QuillonModules::Analytics {

class TextChecks {
public:
    static bool IsBlank(std::string_view text);
};

} // namespace QuillonModules::Analytics
