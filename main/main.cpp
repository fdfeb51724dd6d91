// Entry of the scrumble executable: parse the command line, run the game.
#include "main/GameApp.h"
#include "main/Options.h"

int main(int argc, char** argv) {
    Scrumble::Options options;
    if (auto exitCode = Scrumble::ParseOptions(argc, argv, options)) return *exitCode;
    return Scrumble::GameApp(std::move(options)).Run();
}
