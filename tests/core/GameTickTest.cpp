// The tick list: phases run in their declared order whatever the order of registration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameTick.h"

using namespace Scrumble::Game;

namespace {

// A system that notes its name when its phase runs, registered for its lifetime.
struct System {
    std::vector<std::string>* log;
    std::string name;
    TickPhase phase;
    System(std::vector<std::string>& l, std::string n, TickPhase p) : log(&l), name(std::move(n)), phase(p) {
        GameTick::Register(phase, this, &System::Tick);
    }
    ~System() { GameTick::Unregister(phase, this, &System::Tick); }
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    void Tick() { log->push_back(name); }
};

TEST(GameTickTest, PhasesRunInTheirOrderAndSystemsInRegistrationOrderWithin) {
    std::vector<std::string> log;
    // Registered the way components happen to be enabled: the arena and a kart before the brains,
    // the analytics before the cinematics, the menus and the screen fit.
    const std::pair<const char*, TickPhase> registered[] = {
        {"sound", TickPhase::Sound},           {"arena", TickPhase::Arena},       {"kartA", TickPhase::Karts},
        {"brains", TickPhase::Brains},         {"kartB", TickPhase::Karts},       {"motion", TickPhase::KartMotion},
        {"boxes", TickPhase::PowerUps},        {"facing", TickPhase::FaceCamera}, {"analytics", TickPhase::Analytics},
        {"cinematic", TickPhase::Cinematics}, {"menu", TickPhase::Interface},    {"canvas", TickPhase::Screen},
        {"rim", TickPhase::Focus},
    };
    std::vector<std::unique_ptr<System>> systems;
    for (const auto& [name, phase] : registered) systems.push_back(std::make_unique<System>(log, name, phase));

    GameTick::RunFixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"motion", "brains", "kartA", "kartB", "arena", "boxes"}));
    log.clear();
    GameTick::RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"canvas", "menu", "cinematic"}));
    log.clear();
    GameTick::RunLate();
    EXPECT_EQ(log, (std::vector<std::string>{"facing", "sound", "rim", "analytics"}));
}

// A system registering or leaving while the list runs: a later phase of the same run sees the change,
// the phase that runs does not.
struct Spawner {
    std::vector<std::string>* log;
    std::unique_ptr<System> spawned;
    TickPhase spawnInto;
    void Tick() {
        log->push_back("spawner");
        if (!spawned) spawned = std::make_unique<System>(*log, "spawned", spawnInto);
    }
};

TEST(GameTickTest, ASystemRegisteredDuringARunJoinsFromTheNextPhaseThatStarts) {
    struct Case {
        TickPhase into;
        std::vector<std::string> firstRun;
    };
    const Case cases[] = {
        {TickPhase::Karts, {"spawner"}},               // the phase that runs: from the next run
        {TickPhase::Arena, {"spawner", "spawned"}},    // a later phase: this very run
        {TickPhase::KartMotion, {"spawner"}},          // an earlier phase: the next run
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Spawner spawner{&log, nullptr, c.into};
        GameTick::Register(TickPhase::Karts, &spawner, &Spawner::Tick);
        GameTick::RunFixedStep();
        EXPECT_EQ(log, c.firstRun) << static_cast<int>(c.into);
        log.clear();
        GameTick::RunFixedStep();
        EXPECT_EQ(log.size(), 2u) << static_cast<int>(c.into);
        GameTick::Unregister(TickPhase::Karts, &spawner, &Spawner::Tick);
        spawner.spawned.reset();
        EXPECT_EQ(GameTick::Registered(c.into), 0u);
    }
}

} // namespace
