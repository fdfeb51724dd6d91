// The AI manager: creating the computer karts with names, skins and ids, placing them, and feeding
// their brains every frame; and the registry that makes brains from their class names.
#include "tests/karts/KartFixture.h"

#include <set>

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "ai/BunzoBasicAI.h"
#include "ai/BunzoDumbAI.h"
#include "engine/render/MeshRenderer.h"
#include "karts/KartMath.h"
#include "karts/PlayerController.h"

namespace KartTesting {
namespace {

using AI::BunzoAIInputData;
using AI::BunzoAIOutputData;

// A brain that answers straight and remembers what it was shown last.
class RecordingAI : public AI::IBunzoAI {
public:
    // Shared by all recorders, because the karts own the brains made by the factory and the tests
    // read the inputs from here. The fixture's constructor empties it.
    static inline std::vector<BunzoAIInputData> seen;
    std::optional<std::string> AIName() const override { return "Recorder"; }
    BunzoAIOutputData ProcessAI(const BunzoAIInputData& inputData) override {
        seen.push_back(inputData);
        // The -1 is the direction that the test of the brains' inputs expects back in the kart's
        // input; it differs from the 1 of the dumb brain.
        return {-1, false};
    }
};

// Sets up a scene, an enabled manager, a stage and four spawns, but no karts. A test first calls
// Configure, then Setup to create the karts, then LocateAIs if they have to stand on the arena.
class AIManagerTest : public KartFixture {
protected:
    static constexpr const char* kRecorder = "Tests.RecordingAI";

    AIManagerTest() {
        BunzoAIConfiguration::RegisterAI(kRecorder, [] { return std::make_unique<RecordingAI>(); });
        RecordingAI::seen.clear();
        scene = &Engine::GameObject::Create("GameScene")->transform();
        director->gameScene = scene;
        // Enabled with the scene, before any computer kart exists.
        manager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
        // An unusual height, so the first test can tell that the karts' roots were placed at the
        // manager and not left at the origin.
        manager->transform().SetPosition({0.f, 50.f, 0.f});
        stage = BuildArena(Hexagon(3));
        SetCurrentStage(stage);
        for (int i = 0; i < 4; ++i) {
            // The spawns lie on hexes (-2, 1) to (1, 1) and turn by 0, 90, 180 and 270 degrees, so
            // a kart put on the wrong spawn shows in both place and heading.
            spawns.push_back(Spawn(HexLayout::Center({-2 + i, 1}), 90.f * static_cast<float>(i)));
        }
    }
    // The registration is static and would outlast this fixture, so the name is given a null
    // factory at the end.
    ~AIManagerTest() override { BunzoAIConfiguration::RegisterAI(kRecorder, nullptr); }

    // Replaces the whole list, one entry per computer kart in id order. It has no effect on
    // existing karts until Setup runs again.
    void Configure(std::initializer_list<const char*> brains) {
        Params().aiConfigurations.clear();
        for (const char* brain : brains) Params().aiConfigurations.push_back({brain});
    }

    Engine::Transform* scene = nullptr;
    AIManager* manager = nullptr;
    LevelStage* stage = nullptr;
    std::vector<Engine::Transform*> spawns;
};

TEST_F(AIManagerTest, CreatesOneKartPerConfigurationWithDistinctNamesAndSkinsNeverThePlayers) {
    Configure({AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName});
    Params().aiNames = {"A", "B", "C", "D"};
    // Several seeds make a chance pass unlikely, as names and skins are drawn at random. Setup
    // runs again on each pass without a new fixture, so the checks also cover replacing earlier
    // karts.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Random::SeedGlobal(seed);
        manager->Setup();
        const auto& karts = manager->AiControllers();
        ASSERT_EQ(karts.size(), 3u);
        std::set<std::string> names, skins;
        for (std::size_t k = 0; k < karts.size(); ++k) {
            const BunzoData& data = karts[k]->bunzoData;
            // Computer karts count from 1, because id 0 is the player's.
            EXPECT_EQ(data.BunzoId, static_cast<std::int32_t>(k + 1));
            EXPECT_EQ(karts[k]->BunzoID(), data.BunzoId);
            names.insert(data.bunzoName);
            skins.insert(data.bunzoMaterial);
            const auto skin = std::find(Params().playersSkins.begin(), Params().playersSkins.end(), data.bunzoMaterial);
            // Has to stop the test on a miss, since the index worked out from the end iterator
            // would read past the icons below.
            ASSERT_NE(skin, Params().playersSkins.end());
            const auto index = static_cast<std::size_t>(skin - Params().playersSkins.begin());
            EXPECT_NE(index, 0u) << "the player's skin";
            EXPECT_EQ(data.bunzoIcon, Params().playersIcons[index]);
            EXPECT_EQ(karts[k]->render->sharedMaterial->name, data.bunzoMaterial);
            // The copied template root sits under the game scene at the manager's place.
            Engine::Transform* root = karts[k]->transform().Parent();
            EXPECT_EQ(root->Parent(), scene);
            EXPECT_EQ(root->Position(), glm::vec3(0.f, 50.f, 0.f));
        }
        // A set drops duplicates, so three entries for three karts means that no name or skin was
        // used twice.
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(skins.size(), 3u);
        for (const std::string& name : names) EXPECT_TRUE(name == "A" || name == "B" || name == "C" || name == "D");
    }
}

TEST_F(AIManagerTest, ASecondSetupDestroysTheFirstMatchsKartsAndStartsTheIdsAgain) {
    Configure({AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName});
    manager->Setup();
    // The references do not keep the objects alive: each turns false once its object is destroyed.
    // They hold the parents, because a kart sits under the root of its copied template.
    std::vector<Engine::Ref<Engine::GameObject>> first;
    for (auto* kart : manager->AiControllers()) first.emplace_back(kart->transform().Parent()->gameObject());
    Configure({AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName});
    manager->Setup();
    // One step runs before the check, so the old karts may be destroyed at any point up to the end
    // of that frame.
    Steps(1);
    for (const auto& root : first) EXPECT_FALSE(root);
    ASSERT_EQ(manager->AiControllers().size(), 3u);
    EXPECT_EQ(manager->AiControllers().front()->bunzoData.BunzoId, 1);
    // Karts left over from the first match would make this 5.
    EXPECT_EQ(scene->ChildCount(), 3u);
}

TEST_F(AIManagerTest, LocatesKartKOnSpawnKAndBrainsStartWithThePlay) {
    Configure({AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName, AI::BunzoBasicAI::kClassName});
    manager->Setup();
    SetState(Structs::GameState::CountDown);
    manager->LocateAIs(spawns);
    const auto& karts = manager->AiControllers();
    for (std::size_t k = 0; k < karts.size(); ++k) {
        // Kart k stands on spawn k + 1, because spawn 0 is not given to a computer kart.
        EXPECT_LT(glm::distance(karts[k]->transform().Position(), spawns[k + 1]->Position()), 1e-4f);
        // The expected headings are 90, 180 and 270 degrees; the last is normalized so that it can
        // be compared with the yaw read back from the rotation.
        EXPECT_NEAR(KartMath::Yaw(karts[k]->transform().Rotation()), Engine::NormalizeAngle(90.f * static_cast<float>(k + 1)), 1e-3f);
        ASSERT_NE(karts[k]->Ai(), nullptr);
        EXPECT_EQ(karts[k]->CurrentAI(), AI::BunzoBasicAI::kClassName);
        EXPECT_EQ(karts[k]->AIName(), "");
    }
    Steps(10);
    // The cast is unchecked and relies on Configure having named only BunzoBasicAI above. Ten
    // steps of countdown must leave the brains' counters at zero.
    for (auto* kart : karts) EXPECT_EQ(static_cast<AI::BunzoAI*>(kart->Ai())->UpdateNumber(), 0u);
    SetState(Structs::GameState::Game);
    Steps(1);
    for (auto* kart : karts) {
        EXPECT_EQ(static_cast<AI::BunzoAI*>(kart->Ai())->UpdateNumber(), 1u);
        EXPECT_GE(static_cast<AI::BunzoAI*>(kart->Ai())->MapTargetIndex(), 0);
    }

    // A new match gives every kart a fresh brain.
    AI::IBunzoAI* old = karts[0]->Ai();
    karts[0]->Setup(spawns[1]);
    // The old pointer is only compared, not followed, since its brain may be gone after Setup.
    EXPECT_NE(karts[0]->Ai(), old);
    EXPECT_EQ(static_cast<AI::BunzoAI*>(karts[0]->Ai())->UpdateNumber(), 0u);
}

TEST_F(AIManagerTest, KartsWithoutABrainAreNeverAskedAndDriveStraight) {
    // Three ways to have no brain: the reserved name, a name that is not registered, and an empty
    // one.
    Configure({"None", "Scrumble.Game.AI.NoSuchBrain", ""});
    manager->Setup();
    manager->LocateAIs(spawns);
    SetState(Structs::GameState::Game);
    Steps(20);
    for (auto* kart : manager->AiControllers()) {
        EXPECT_EQ(kart->Ai(), nullptr) << kart->CurrentAI();
        EXPECT_EQ(kart->AIName(), "");
        EXPECT_EQ(kart->Input(), BunzoControllerInput::None) << kart->CurrentAI();
    }
}

TEST_F(AIManagerTest, BrainsSeeTheOtherMovingKartsThenThePlayerAndTheirRequestsAreUsedAtOnce) {
    Configure({kRecorder, AI::BunzoDumbAI::kClassName, kRecorder});
    auto* player = PlayerKart(HexLayout::Center({0, -2}));
    director->player = player;
    manager->Setup();
    // Too few spawns: the third kart stays unplaced, so it cannot move and is neither asked nor seen.
    manager->LocateAIs({spawns[0], spawns[1], spawns[2]});
    // Two computer karts fit on spawns 1 and 2; the third would need spawn 3, which is not in the
    // list, and that is logged as an error.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "spawn points"));
    SetState(Structs::GameState::Game);
    Steps(1);

    // Two recorders are configured but only one input arrives, because the unplaced third kart is
    // not asked. The assertion also guards the access to seen[0] below.
    ASSERT_EQ(RecordingAI::seen.size(), 1u);
    const auto& karts = manager->AiControllers();
    const BunzoAIInputData& input = RecordingAI::seen[0];
    EXPECT_EQ(input.currentBunzoAI.bunzoId, 1);
    EXPECT_EQ(input.currentBunzoAI.bunzoPosition, karts[0]->transform().Position());
    EXPECT_EQ(input.currentBunzoAI.bunzoRotation, karts[0]->transform().Rotation());
    std::vector<std::int32_t> others;
    for (const auto& other : input.otherBunzos) others.push_back(other.bunzoId);
    // The order counts: the other computer kart comes first and the player last. Kart 1 is missing
    // because it is the one asking, kart 3 because it cannot move.
    EXPECT_EQ(others, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(input.otherBunzos.back().bunzoPosition, player->transform().Position());
    EXPECT_EQ(karts[0]->Input().direction, -1);
    EXPECT_EQ(karts[0]->AIName(), "Recorder");

    // The dumb brain asks for its power-up every frame; the request is consumed in the same frame.
    EXPECT_EQ(karts[1]->Input().direction, 1);
    EXPECT_FALSE(karts[1]->Input().usePowerUp);
    EXPECT_EQ(karts[2]->Input(), BunzoControllerInput::None);

    // A kart that drives itself no longer is not asked either.
    karts[0]->autoMove = false;
    Steps(1);
    // Still the one input of the first step, so the second step asked no recorder.
    EXPECT_EQ(RecordingAI::seen.size(), 1u);
}

TEST(BrainRegistryTest, MakesTheShippedBrainsByFullClassNameAndNothingForOtherNames) {
    // The names are written out here instead of taken from kClassName, so renaming a class
    // constant makes this test fail.
    const BunzoAIConfiguration basic{"Scrumble.Game.AI.BunzoBasicAI"};
    const BunzoAIConfiguration dumb{"Scrumble.Game.AI.BunzoDumbAI"};
    // The cast gives null both for a missing brain and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<AI::BunzoBasicAI*>(basic.InitializeAI().get()), nullptr);
    EXPECT_NE(dynamic_cast<AI::BunzoDumbAI*>(dumb.InitializeAI().get()), nullptr);
    // Both temporaries live until the comparison is done, so the second brain cannot reuse the
    // first one's address.
    EXPECT_NE(basic.InitializeAI().get(), basic.InitializeAI().get()) << "a fresh brain every time";
    // The lookup needs the exact full name: the short name, the lower-case spelling and the name
    // of BunzoAI itself must all give nothing.
    for (const char* name : {"None", "", "BunzoBasicAI", "scrumble.game.ai.bunzobasicai", "Scrumble.Game.AI.BunzoAI"}) {
        EXPECT_EQ(BunzoAIConfiguration{name}.InitializeAI(), nullptr) << name;
    }
    // "None" always means no brain, whatever is registered.
    BunzoAIConfiguration::RegisterAI("None", [] { return std::make_unique<AI::BunzoDumbAI>(); });
    // The factory registered above would return a brain, so a null result shows that the name is
    // turned down before any factory is used.
    EXPECT_EQ(BunzoAIConfiguration{"None"}.InitializeAI(), nullptr);
    EXPECT_FALSE(BunzoAIConfiguration::IsRegistered("None"));
}

} // namespace
} // namespace KartTesting
