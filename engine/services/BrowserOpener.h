#pragma once
// ---------------------------------------------------------------------------
// BrowserOpener: shows a web address in a browser, once WebPage has checked
// it. On the desktop the system's opener (xdg-open) gets the address as one
// argument, with no shell in between, and is not waited for; in the browser
// build the page opens it in a new tab, with no access back to the game's.
// ---------------------------------------------------------------------------
#include <string>

namespace Engine {

class BrowserOpener {
public:
    // True when the browser could be asked; a failure logs why.
    static bool Open(const std::string& url);
};

} // namespace Engine
