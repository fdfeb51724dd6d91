#pragma once
// ---------------------------------------------------------------------------
// DataDir: where the run keeps what must outlive it (preferences store, log,
// device id).
//
// --data-dir wins; otherwise, on the desktop, the XDG base-directory rule
// applies: $XDG_DATA_HOME/scrumble, or ~/.local/share/scrumble when that is
// unset or not absolute. In the browser it is kWebDataDir, a folder kept in
// the page's IndexedDB (mounted and read back before the game starts, written
// back after each save and when the page is hidden; see StorageSync). The folder holds ids and tokens, so a folder we create is
// private to the user (mode 0700). Failing to create it stops start-up with
// a message naming the folder; an existing folder that cannot be written
// is played from read-only (see DataDirWriteProblem).
// ---------------------------------------------------------------------------
#include <filesystem>
#include <string>

namespace Engine {

// The browser build's data folder (IDBFS, mounted by the page's start-up script).
inline constexpr const char* kWebDataDir = "/data";

// The data folder for this run; overrideDir is the --data-dir value ("" if absent).
// Throws std::runtime_error when neither XDG_DATA_HOME nor a home folder is known.
std::filesystem::path ResolveDataDir(const std::string& overrideDir);

// Creates the folder and its parents (the folder itself with mode 0700) unless
// it exists; throws std::runtime_error if it cannot be made or is not a folder.
void EnsureDataDir(const std::filesystem::path& dir);

// Why the existing folder cannot be written, or "" when it can. A folder that
// cannot be written does not stop the game: it plays on with its store in memory.
std::string DataDirWriteProblem(const std::filesystem::path& dir);

} // namespace Engine
