#pragma once
// A stand-in for a desktop helper (notify-send, xdg-open) put first on PATH:
// it writes each argument it gets on its own line to a file, so a test can
// see exactly what the program was started with.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace TestSupport {

class FakeProgram {
public:
    explicit FakeProgram(const std::string& name) : _record(_dir / "arguments")
    {
        std::filesystem::path program = _dir / name;
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << _record.string() << ".part\"\n"
                               << "mv \"" << _record.string() << ".part\" \"" << _record.string() << "\"\n";
        chmod(program.c_str(), 0755);
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        setenv("PATH", (_dir.Path().string() + ":" + _oldPath).c_str(), 1);
    }
    ~FakeProgram() { setenv("PATH", _oldPath.c_str(), 1); }

    // The arguments of the last run, once it has finished (empty after the timeout).
    std::vector<std::string> Arguments(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!std::filesystem::exists(_record) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::vector<std::string> args;
        std::ifstream in(_record);
        for (std::string line; std::getline(in, line);) args.push_back(line);
        return args;
    }

private:
    TempDir _dir;
    std::filesystem::path _record;
    std::string _oldPath;
};

// PATH without any folder, so no helper program is found.
class EmptyPath {
public:
    EmptyPath()
    {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        setenv("PATH", (_dir.Path() / "nothing-here").c_str(), 1);
    }
    ~EmptyPath() { setenv("PATH", _oldPath.c_str(), 1); }

private:
    TempDir _dir;
    std::string _oldPath;
};

} // namespace TestSupport
