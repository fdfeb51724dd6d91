#include "engine/services/BrowserOpener.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "engine/Log.h"

namespace Engine {

namespace {
// A new tab without a way back to the game's page. With noopener the browser answers null even
// when it opened the tab, so only a refusal that throws counts as a failure.
EM_JS(int, OpenInNewTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
} // namespace

bool BrowserOpener::Open(const std::string& url)
{
    if (!OpenInNewTab(url.c_str())) {
        Log::Warning(fmt::format("Web page not opened: the browser refused to open {}", url));
        return false;
    }
    return true;
}

} // namespace Engine
