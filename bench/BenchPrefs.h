#pragma once
// A key-value store in a benchmark's own scratch folder, installed as the game's settings for as long as
// the object lives, with the console log off so the figures are not mixed with log lines.
#include <string>

#include "bench/BenchFolder.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace Bench {

class BenchPrefs {
public:
    explicit BenchPrefs(const std::string& name) : _folder(name), _store(_folder / "prefs.db") {
        Engine::Log::SetConsole(false);
        Engine::Prefs::Install(&_store);
    }
    ~BenchPrefs() { Engine::Prefs::Install(nullptr); }
    BenchPrefs(const BenchPrefs&) = delete;
    BenchPrefs& operator=(const BenchPrefs&) = delete;

    Engine::KeyValueStore& Store() { return _store; }

private:
    BenchFolder _folder;
    Engine::KeyValueStore _store;
};

} // namespace Bench
