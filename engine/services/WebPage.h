#pragma once
// ---------------------------------------------------------------------------
// WebPage: opens a page (the privacy policy, the terms) in the system's
// browser.
//
// Only https:// addresses are opened: a settings value that names a file, a
// script or a plain-http page must not reach the desktop's opener, which
// would happily run or fetch it. BrowserOpener then shows it (xdg-open on
// the desktop, a new tab in the browser build).
// ---------------------------------------------------------------------------
#include <string>

namespace Engine {

class WebPage {
public:
    // True when the browser could be asked; an address refused or no opener found logs why.
    static bool OpenWebPage(const std::string& url);
};

} // namespace Engine
