// Entry of the scrumble executable: parse the command line, run the game.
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
    return Scrumble::GameApp(std::move(options)).Run();
}
