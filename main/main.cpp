// Entry of the scrumble executable: parse the command line, run the game.
#include <memory>

#include "main/GameApp.h"
#include "main/Options.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds: the desktop and GL libraries keep some allocations until
// the process ends; leaks in our own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus\nleak:libGLX\nleak:libGL\nleak:libEGL\nleak:libgallium\nleak:libLLVM\n"
           "leak:libSDL2\nleak:libX11\nleak:swrast_dri\nleak:libfontconfig\n";
}
#endif

int main(int argc, char** argv) {
    Scrumble::Options options;
    if (auto exitCode = Scrumble::ParseOptions(argc, argv, options)) return *exitCode;
    auto app = std::make_unique<Scrumble::GameApp>(std::move(options));
    const int exitCode = app->Run();
    // In a browser page the frames go on after main: the app then lives as long as the page.
    if (app->Running()) static_cast<void>(app.release());
    return exitCode;
}
