#include "engine/services/ProcessLauncher.h"

namespace Engine {

// A page cannot start programs: nothing is ever found or launched, and callers take their
// fallbacks (the browser opener, notifications kept in the game).
std::optional<std::filesystem::path> ProcessLauncher::FindOnPath(std::string_view) { return std::nullopt; }

bool ProcessLauncher::Launch(const std::vector<std::string>&) { return false; }

void ProcessLauncher::ReapFinished() {}

} // namespace Engine
