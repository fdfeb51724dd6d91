/*
 * Lets an address through to BrowserOpener only if it parses and its scheme is https; anything
 * else is logged and refused before an opener sees it.
 */
#include "engine/services/WebPage.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/net/Url.h"
#include "engine/services/BrowserOpener.h"

namespace Engine {

bool WebPage::OpenWebPage(const std::string& url)
{
    std::optional<Url> parsed = Url::Parse(url);
    if (!parsed || parsed->Scheme() != "https") {
        Log::Warning(fmt::format("Web page not opened: only https:// addresses are opened, not \"{}\"", url));
        return false;
    }
    return BrowserOpener::Open(url);
}

} // namespace Engine
