#pragma once
// ---------------------------------------------------------------------------
// SessionInterruptionToken: a flag shared between a tracker and the module.
// While any registered token is active, sessions that start or end are
// reported as interrupted and do not count as uninterrupted sessions. Each
// tracker owns one and registers it when it is connected to the module;
// shared ownership keeps the flag valid for whichever of the two lives longer.
// ---------------------------------------------------------------------------

namespace QuillonModules::Analytics {

class SessionInterruptionToken {
public:
    explicit SessionInterruptionToken(bool active = false) : isActive(active) {}

    bool isActive;
};

} // namespace QuillonModules::Analytics
