#pragma once
// Base fixture of game tests: a fresh engine world, a key-value store in a
// temporary folder installed for Prefs, a portrait phone screen, and the
// log lines of the test captured for assertions.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        Engine::Screen::Set(1080, 1920);
        Engine::Random::SeedGlobal(1234);
        store = std::make_unique<Engine::KeyValueStore>(dir / "prefs.db");
        Engine::Prefs::Install(store.get());
        _sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& line) {
            logLines.push_back({level, line});
        });
        // The game's developer commentary is at the debug level; tests read it, so it is written.
        Engine::Log::SetLevel(Engine::LogLevel::Debug);
    }
    ~GameTest() override {
        world.reset();
        Engine::Log::SetLevel(Engine::LogLevel::Info);
        Engine::Log::RemoveSink(_sink);
        Engine::Prefs::Install(nullptr);
    }
    // Reopens the store from its file, as the next launch would.
    void ReopenStore() {
        Engine::Prefs::Install(nullptr);
        store.reset();
        store = std::make_unique<Engine::KeyValueStore>(dir / "prefs.db");
        Engine::Prefs::Install(store.get());
    }
    bool Logged(Engine::LogLevel level, const std::string& part) const {
        for (const auto& [l, line] : logLines) {
            if (l == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempDir dir;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    Engine::FrameDriver driver{*world};
    std::vector<std::pair<Engine::LogLevel, std::string>> logLines;

private:
    int _sink = 0;
};

} // namespace TestSupport
