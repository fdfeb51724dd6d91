/*
 * Checks an address, finds xdg-open and hands the address over, logging a warning and returning
 * false at the first step that fails.
 */
#include "engine/services/WebPage.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/net/Url.h"
#include "engine/services/ProcessLauncher.h"

namespace Engine {

bool WebPage::OpenWebPage(const std::string& url)
{
    std::optional<Url> parsed = Url::Parse(url);
    if (!parsed || parsed->Scheme() != "https") {
        Log::Warning(fmt::format("Web page not opened: only https:// addresses are opened, not \"{}\"", url));
        return false;
    }
    std::optional<std::filesystem::path> opener = ProcessLauncher::FindOnPath("xdg-open");
    if (!opener) {
        Log::Warning(fmt::format("Web page not opened: no xdg-open on this system to open {}", url));
        return false;
    }
    // Success means only that the opener was started; its exit status is not looked at, so a
    // browser that fails later still counts as true.
    if (!ProcessLauncher::Launch({opener->string(), url})) {
        Log::Warning(fmt::format("Web page not opened: xdg-open could not be started for {}", url));
        return false;
    }
    return true;
}

} // namespace Engine
