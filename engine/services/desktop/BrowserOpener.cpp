/*
 * Hands the address to xdg-open as an argument of its own, with no shell to interpret it, and
 * doesn't wait for the result. True therefore means the opener was started, not that a page
 * appeared.
 */
#include "engine/services/BrowserOpener.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/services/ProcessLauncher.h"

namespace Engine {

bool BrowserOpener::Open(const std::string& url)
{
    std::optional<std::filesystem::path> opener = ProcessLauncher::FindOnPath("xdg-open");
    if (!opener) {
        Log::Warning(fmt::format("Web page not opened: no xdg-open on this system to open {}", url));
        return false;
    }
    if (!ProcessLauncher::Launch({opener->string(), url})) {
        Log::Warning(fmt::format("Web page not opened: xdg-open could not be started for {}", url));
        return false;
    }
    return true;
}

} // namespace Engine
