/*
 * Collects the device facts from system files, uname and the environment, with a fallback for what
 * is missing. Load gathers them once, and the small readers above it return an empty string when a
 * source is absent. OsVersionFrom and IsValidOsVersion share one character rule, and
 * AppsFlyerClient uses both again when it builds an event.
 */
#include "engine/services/DeviceInfo.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>

#include "engine/net/Uuid.h"
#include "engine/services/IdFile.h"

namespace Engine {

namespace {

std::string Trimmed(std::string text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    // Text of nothing but whitespace has no start and gives an empty string. For " ab\n" start is
    // 1 and end is 2, so two characters are kept.
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

std::string FirstLine(const std::filesystem::path& file)
{
    // A file that cannot be opened leaves the line empty, which Model turns into "PC".
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

// Firmware often leaves placeholders where the product name belongs.
std::string Model()
{
    std::string name = FirstLine("/sys/class/dmi/id/product_name");
    for (const char* placeholder : {"To be filled by O.E.M.", "System Product Name", "Default string", "None"})
        if (name == placeholder) name.clear();
    return name.empty() ? "PC" : name;
}

// One value of /etc/os-release ("PRETTY_NAME", "VERSION_ID"), without its quotes.
std::string OsRelease(const std::string& name)
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of the line; the "=" keeps a name from matching a longer one
        // that begins the same way.
        if (line.rfind(name + "=", 0) != 0) continue;
        std::string value = line.substr(name.size() + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

bool IsVersionChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The leading digits, dots and dashes of a text, without trailing separators, cut to the limit.
std::string NumericPart(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && IsVersionChar(text[end])) ++end;
    // Cut first, then stripped, because the cut itself can leave a separator at the end.
    // "6.1.0-amd64" is read up to "6.1.0-" and becomes "6.1.0".
    std::string out(text.substr(0, std::min(end, DeviceInfo::kMaxOsVersionLength)));
    while (!out.empty() && (out.back() == '.' || out.back() == '-')) out.pop_back();
    return out;
}

// "en_US.UTF-8" gives language "en-US" and country "US".
void Locale(DeviceInfo& info)
{
    // In order of precedence; the first one that is set and not empty decides alone.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        // These name no language, so both fields stay empty and the remaining variables are not
        // tried.
        if (locale == "C" || locale == "POSIX") return;
        std::size_t underscore = locale.find('_');
        // A locale without an underscore, such as "de", gives a language but no country.
        info.language = underscore == std::string::npos ? locale : locale.substr(0, underscore) + "-" + locale.substr(underscore + 1);
        if (underscore != std::string::npos) info.country = locale.substr(underscore + 1);
        return;
    }
}

} // namespace

DeviceInfo DeviceInfo::Load(const std::filesystem::path& dataDir)
{
    DeviceInfo info;
    info.dataDir = dataDir;
    info.deviceUniqueIdentifier = IdFile::LoadOrCreate(dataDir / "device-id", [] { return Uuid::NewV4(); },
                                                       [](std::string_view id) { return Uuid::IsUuid(id); });
    info.deviceModel = Model();
    utsname system{};
    std::string kernel = uname(&system) == 0 ? system.release : "";
    info.operatingSystemVersion = OsVersionFrom(OsRelease("VERSION_ID"), kernel);
    std::string pretty = OsRelease("PRETTY_NAME");
    info.operatingSystem = "Linux";
    if (!kernel.empty()) info.operatingSystem += " " + kernel;
    if (!pretty.empty()) info.operatingSystem += " " + pretty;
    info.appVersion = SCRUMBLE_VERSION;
    Locale(info);
    return info;
}

std::string DeviceInfo::OsVersionFrom(std::string_view distributionVersion, std::string_view kernelRelease)
{
    // A distribution version is used only when it is wholly numeric ("12", "22.04"), not "rolling".
    std::string distribution = NumericPart(distributionVersion);
    // Equal sizes mean nothing was cut away: "22.04" passes, while "12-rc" shrinks to "12" and the
    // kernel release is used instead.
    if (!distribution.empty() && distribution.size() == distributionVersion.size()) return distribution;
    std::string kernel = NumericPart(kernelRelease);
    return kernel.empty() ? "0" : kernel;
}

bool DeviceInfo::IsValidOsVersion(std::string_view version)
{
    if (version.empty() || version.size() > kMaxOsVersionLength) return false;
    for (char c : version)
        if (!IsVersionChar(c)) return false;
    return true;
}

} // namespace Engine
