#pragma once
// ---------------------------------------------------------------------------
// DataDirHealth: the data folder's one voice for writes that fail.
//
// A folder that cannot be written (read-only, full, removed) makes every
// writer in it fail at once: the preferences store, the analytics outbox, the
// id files, the log. The player should hear about it once, not once a writer.
// So a writer that meets a failure asks FaultLevel for the level of its line:
// the first line of a spell of failures gets the writer's usual level, every
// later one until the folder is written again goes to the debug level (still
// there for a developer who raises the level). The preferences store ends the
// spell when it writes again (Recovered), so a later fault is told again.
// Safe from any thread.
// ---------------------------------------------------------------------------
#include "engine/Log.h"

namespace Engine {

class DataDirHealth {
public:
    // The level for a line about a failed write in the data folder; starts a spell of failures.
    static LogLevel FaultLevel(LogLevel usual = LogLevel::Warning);
    // Ends the spell: the folder was written again.
    static void Recovered();
    // True while a spell of failures lasts (a failure told, no write since).
    static bool Failing();
};

} // namespace Engine
