#include "engine/ui/Font.h"

#include <filesystem>
#include <string>

namespace Engine {

// A page has no system fonts to ask for: the web build ships Debian's DejaVu files (fonts-dejavu-core)
// in its packed files under kWebFontFolder. Only the default family is shipped; the italic styles,
// which that package lacks, fall back to the upright ones.
std::string Font::FindFile(std::string_view family, FontStyle style) {
    if (family != kDefaultFamily) return {};
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
    const std::filesystem::path file = std::filesystem::path(kWebFontFolder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

} // namespace Engine
