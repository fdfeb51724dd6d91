// Without a usable audio device the game is told so in one line and plays on silently.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/SdlMixerBackend.h"

namespace {

TEST(SdlMixerBackendTest, NoDeviceGivesOneLogLineAndNoBackend) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int warnings = 0;
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Warning && line.find("without sound") != std::string::npos) ++warnings;
    });
    EXPECT_EQ(Engine::SdlMixerBackend::Open(), nullptr);
    Engine::Log::RemoveSink(sink);
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(warnings, 1);
}

} // namespace
