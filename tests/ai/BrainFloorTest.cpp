// A lone hunting-brain kart (the brain the levels give their karts) keeps to the floor of every
// shipped arena: 60 s of play with no tile drops. Under the sanitizers this test plays a sample of
// the seeds. (The basic brain, at the real top speed, drives off now and then: it is the simple
// brain a level may still pick, not the one that has to survive.)
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ai/BunzoHunterAI.h"
#include "arena/ArenaBuilder.h"
#include "karts/KartTemplates.h"
#include "tests/ai/LoneKartRun.h"
#include "tests/support/GameTest.h"

namespace KartTesting {
namespace {

constexpr float kSeconds = 60.f;
constexpr std::uint64_t kSampleSeeds[] = {1, 7, 13};

class BrainFloorTest : public TestSupport::GameTest, public ::testing::WithParamInterface<std::string> {
protected:
    BrainFloorTest() {
        Engine::Log::SetConsole(false); // a minute of play per seed; keep the output to the findings
        Scrumble::Game::Bunzo::KartTemplates::Register();
        Scrumble::Game::ArenaBuilder::RegisterArenaTemplates();
    }
    ~BrainFloorTest() override { Engine::Log::SetConsole(true); }
};

TEST_P(BrainFloorTest, ALoneHunterKartStaysOnTheFloorForAMinute) {
    for (std::uint64_t seed : kSampleSeeds) {
        const LoneKartResult result =
            RunLoneKart("Levels/" + GetParam(), seed, kSeconds, Scrumble::Game::AI::BunzoHunterAI::kClassName);
        EXPECT_TRUE(result.stayed) << fmt::format("seed {} fell after {:.1f} s", seed, result.seconds);
    }
}

std::vector<std::string> ShippedArenas() {
    std::vector<std::string> names;
    const auto progression = Scrumble::Game::LevelProgression::Load("LevelProgression");
    for (std::size_t i = 1; i < progression.levels.size(); ++i) names.push_back(progression.levels[i].levelName);
    return names;
}

INSTANTIATE_TEST_SUITE_P(BrainFloor, BrainFloorTest, ::testing::ValuesIn(ShippedArenas()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace KartTesting
