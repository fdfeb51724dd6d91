#pragma once
// ---------------------------------------------------------------------------
// DeviceInfo: the facts about this device and install that the analytics
// services are told — what a phone's platform layer would answer.
//
// The unique identifier is a random UUID (version 4) made on the first run of
// an install and kept in <data dir>/device-id, so it stays the same across
// restarts and says nothing about the machine or its owner. The rest is read
// from the system each start.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct DeviceInfo {
    std::string deviceUniqueIdentifier;   // the install's UUID
    std::string deviceModel;              // the machine's product name, or "PC"
    std::string operatingSystem;          // e.g. "Linux 6.1.0 Debian GNU/Linux 12 (bookworm)"
    std::string operatingSystemVersion;   // services' form: digits, dots and dashes, at most 24, e.g. "12"
    std::string appVersion;               // SCRUMBLE_VERSION
    std::string platform = "Linux";
    std::string language;                 // e.g. "en-US" from the locale, "" when unknown
    std::string country;                  // e.g. "US" from the locale, "" when unknown
    std::filesystem::path dataDir;        // where clients keep their own small records

    // Reads or makes the device id; never fails (see IdFile).
    static DeviceInfo Load(const std::filesystem::path& dataDir);

    // Longest OS version the services take (AppsFlyer: digits, dots and dashes only).
    static constexpr std::size_t kMaxOsVersionLength = 24;
    // The OS version the services are told: the distribution's numeric version
    // (os-release VERSION_ID, "12") when it has one, else the numeric start of
    // the kernel release ("6.1.0-13-amd64" gives "6.1.0-13"), cut to the limit;
    // "0" when neither has a digit.
    static std::string OsVersionFrom(std::string_view distributionVersion, std::string_view kernelRelease);
    // Whether a text is a valid OS version for the services.
    static bool IsValidOsVersion(std::string_view version);
};

} // namespace Engine
