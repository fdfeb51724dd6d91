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

namespace Engine {

struct DeviceInfo {
    std::string deviceUniqueIdentifier;   // the install's UUID
    std::string deviceModel;              // the machine's product name, or "PC"
    std::string operatingSystem;          // e.g. "Linux 6.1.0 Debian GNU/Linux 12 (bookworm)"
    std::string operatingSystemVersion;   // the kernel release, e.g. "6.1.0"
    std::string appVersion;               // SCRUMBLE_VERSION
    std::string platform = "Linux";
    std::string language;                 // e.g. "en-US" from the locale, "" when unknown
    std::string country;                  // e.g. "US" from the locale, "" when unknown
    std::filesystem::path dataDir;        // where clients keep their own small records

    // Reads or makes the device id; never fails (see IdFile).
    static DeviceInfo Load(const std::filesystem::path& dataDir);
};

} // namespace Engine
