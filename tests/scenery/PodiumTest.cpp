// The podium: its rise, lowest place first; the labels and skin of the kart shown; idle animations
// that never repeat; hiding; and the shade of its block.
#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "scenery/CinematicScenery.h"
#include "scenery/Podium.h"
#include "scenery/PodiumColor.h"
#include "scenery/RankingScene.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "karts/BunzoData.h"
#include "tests/support/GameTest.h"
#include "ui/MenuDirector.h"

using namespace Scrumble::Game;
using Bunzo::BunzoData;

namespace {

// Drives a single podium through its life on a simulated clock: setting up below the ground,
// waiting its turn, rising, idling, hiding and being copied. The fixture builds it with a game
// manager to tick it and three computer karts, whose number decides how long each place waits.
// Setup starts a sequence that later steps hang on: the rise begins after the wait, behaviour is
// allowed from then on, and the labels grow once the rise is over. Most checks therefore come in
// pairs, just before and just after a moment. The last test covers the block's shade, which is
// written when the object is enabled.
class PodiumTest : public TestSupport::GameTest {
protected:
    PodiumTest() {
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<GameManager>(); // the hub's frame tick
        info = managers->AddComponent<GameInfoManager>();
        // Three computer karts and the player make four places, and the waits expected below are
        // counted from that fourth place.
        info->gameplayParams.aiConfigurations.resize(3);
        auto& library = Engine::MaterialLibrary::Current();
        playerSkin = library.Get("skin_red");
        // The podium variant is derived from the player's own skin, and the podium is given both
        // so that it can swap one for the other.
        podiumSkin = CinematicScenery::PodiumSkin(playerSkin);
        podium = CinematicScenery::BuildPodium(nullptr, 8.f, library.Get("skin_teal"), playerSkin, podiumSkin);
    }
    float ModelsHeight() const { return podium->models->LocalPosition().y; }
    float CanvasScale() const { return podium->canvas->transform().LocalScale().x; }
    void RunSeconds(float seconds) { driver.RunSeconds(seconds); }

    GameInfoManager* info = nullptr;
    std::shared_ptr<Engine::Material> playerSkin;
    std::shared_ptr<Engine::Material> podiumSkin;
    Podium* podium = nullptr;
};

TEST_F(PodiumTest, PodiumsRiseLowestPlaceFirstAndTheWinnerLast) {
    struct Case {
        int rank;
        float wait; // seconds before the rise starts, with three computer karts and Setup's 0.3 s step
    };
    // The wait is 0.3 s for each place below the one shown: rank 3 has one below it and waits 0.3
    // s, rank 1 has three and waits 0.9 s. Rank 6 lies beyond the four places, where the sum would
    // be negative, and it starts at once like rank 4.
    for (const Case c : {Case{4, 0.f}, Case{3, 0.3f}, Case{1, 0.9f}, Case{6, 0.f}}) {
        podium->Setup(c.rank, BunzoData(1, "Pip", "kart_blue", "skin_blue"));
        EXPECT_TRUE(podium->gameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(ModelsHeight(), -50.f) << "rank " << c.rank;
        EXPECT_FALSE(podium->CanBehave());
        if (c.wait > 0.f) {
            // Stopping 0.05 s short and then running 0.1 s more brackets the start of the rise to
            // within 0.05 s on either side.
            RunSeconds(c.wait - 0.05f);
            EXPECT_FLOAT_EQ(ModelsHeight(), -50.f) << "rank " << c.rank << " rose early";
            EXPECT_FALSE(podium->CanBehave());
        }
        RunSeconds(0.1f);
        EXPECT_GT(ModelsHeight(), -50.f) << "rank " << c.rank << " should be rising";
        EXPECT_TRUE(podium->CanBehave());
        EXPECT_EQ(podium->animator->GetInteger("rank"), c.rank);
        EXPECT_EQ(podium->animator->CurrentStateName(), "Jump");
        // The time to the first idle change is already drawn when the rise starts, within the same
        // limits as later ones.
        EXPECT_GE(podium->TimeToChange(), Podium::kMinIdleSeconds);
        EXPECT_LE(podium->TimeToChange(), Podium::kMaxIdleSeconds);
    }
}

TEST_F(PodiumTest, SetupShowsTheKartsNamePlaceAndSkin) {
    struct Case {
        int rank;
        BunzoData data;
        const char* rankText;
        int nameSize;
        const char* material; // expected on the model; "podium" for the player's podium skin
    };
    const Case cases[] = {
        {1, BunzoData(0, "You", "kart_red", "skin_red"), "1\u00BA", 60, "podium"},
        {3, BunzoData(2, "Noodle", "kart_green", "skin_green"), "3\u00BA", 40, "skin_green"},
        // No known skin: the model keeps the one it has.
        {2, BunzoData(1, "Pip", "kart_blue", ""), "2\u00BA", 40, "skin_green"},
        {4, BunzoData(3, "Tofu", "kart_pink", "no_such_skin"), "4\u00BA", 40, "skin_green"},
    };
    // The cases share one podium and their order matters: the last two expect skin_green only
    // because the second case left it on the model.
    for (const Case& c : cases) {
        podium->Setup(c.rank, c.data);
        EXPECT_EQ(podium->playerRank->text, c.rankText);
        EXPECT_EQ(podium->playerName->text, c.data.bunzoName);
        EXPECT_EQ(podium->playerName->fontSize, c.nameSize);
        EXPECT_EQ(podium->BunzoRank(), c.rank);
        EXPECT_EQ(podium->BunzoID(), c.data.BunzoId);
        // Setup forgets the last idle animation, and -1 stands for none played yet.
        EXPECT_EQ(podium->LastAnimation(), -1);
        // Materials are compared as shared pointers, so an equal-looking copy would fail; the
        // library has to hand out the same object for the same name.
        const auto& shown = podium->bunzoRenderer->sharedMaterial;
        // Comparing the two C strings directly would compare addresses, hence the conversion.
        if (std::string(c.material) == "podium") {
            EXPECT_EQ(shown, podiumSkin);
        } else {
            EXPECT_EQ(shown, Engine::MaterialLibrary::Current().Get(c.material)) << c.data.bunzoName;
        }
    }
}

TEST_F(PodiumTest, LabelsPopInOnlyOnceThePodiumHasArrived) {
    // Fourth place has no wait, so the times below count straight from Setup.
    podium->Setup(4, BunzoData(3, "Tofu", "kart_pink", "skin_pink"));
    RunSeconds(2.5f);
    EXPECT_EQ(CanvasScale(), 0.f);
    RunSeconds(0.6f); // the 3 s rise is over
    EXPECT_FLOAT_EQ(ModelsHeight(), 0.f);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(CanvasScale(), 1.f);
}

TEST_F(PodiumTest, IdleAnimationsChangeEveryThreeToFiveSecondsAndNeverRepeat) {
    // Quarter-second steps keep the long run short: 1600 of them make 400 s, and even with 5.5 s
    // between changes that gives about 72, above the 60 asked for at the end.
    Engine::FrameDriver coarse(*world, 0.25f);
    podium->Setup(1, BunzoData(0, "You", "kart_red", "skin_red"));
    std::set<int> seen;
    int previous = -1;
    int changes = 0;
    float sinceChange = 0.f;
    for (int frame = 0; frame < 1600; ++frame) {
        coarse.Step();
        sinceChange += 0.25f;
        // A timer at exactly 0 marks the frame in which an animation was chosen, as it is reset
        // there and grows afterwards. The other conditions skip the wait before the rise and the
        // time before the first choice.
        if (!podium->CanBehave() || podium->AnimationTimer() != 0.f || podium->LastAnimation() < 0) continue;
        // The first change has no earlier one to compare with, and its elapsed time still includes
        // the wait and the rise.
        if (previous >= 0) {
            EXPECT_NE(podium->LastAnimation(), previous) << "change " << changes;
            // Changes can only fall on whole frames, so the limits are widened by one step below
            // and two above.
            EXPECT_GE(sinceChange, Podium::kMinIdleSeconds - 0.25f);
            EXPECT_LE(sinceChange, Podium::kMaxIdleSeconds + 0.5f);
        }
        ASSERT_GE(podium->LastAnimation(), 0);
        ASSERT_LT(podium->LastAnimation(), Podium::kIdleAnimations);
        EXPECT_TRUE(podium->animator->GetBool("doNeutral"));
        EXPECT_EQ(podium->animator->GetInteger("random"), podium->LastAnimation());
        previous = podium->LastAnimation();
        seen.insert(previous);
        sinceChange = 0.f;
        ++changes;
    }
    EXPECT_GT(changes, 60);
    // Avoiding repeats must not shut any variant out: four different ones have to turn up.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PodiumTest, HidingSinksThePodiumAfterItsPlacesShareAndSwitchesItOff) {
    for (const int rank : {1, 3}) {
        // The second round starts from a podium that the first one switched off, so Setup also has
        // to switch it on again.
        podium->Setup(rank, BunzoData(rank - 1, "Kart", "kart_blue", "skin_blue"));
        // First place needs the longest, 0.9 s of waiting and 3 s of rising, so 4 s is enough for
        // both ranks.
        RunSeconds(4.f);
        ASSERT_FLOAT_EQ(ModelsHeight(), 0.f);
        // The arguments are the depth, the duration of the slide and the delay for each place.
        // Rank 1 starts sinking after 0.2 s and is down at 0.7 s; rank 3 starts after 0.6 s and is
        // down at 1.1 s.
        podium->HidePodium(20.f, 0.5f, 0.2f);
        RunSeconds(rank * 0.2f - 0.05f);
        EXPECT_FLOAT_EQ(ModelsHeight(), 0.f) << "rank " << rank << " sank early";
        EXPECT_TRUE(podium->gameObject()->ActiveSelf());
        // This brings the total to 0.8 s for rank 1 and 1.2 s for rank 3, each 0.1 s past the end
        // of its slide.
        RunSeconds(0.65f);
        EXPECT_FALSE(podium->gameObject()->ActiveSelf()) << "rank " << rank;
        EXPECT_FALSE(podium->CanBehave());
        EXPECT_FLOAT_EQ(ModelsHeight(), -20.f);
        EXPECT_FLOAT_EQ(CanvasScale(), 0.f);
    }
}

TEST_F(PodiumTest, DisablingThePodiumStopsItsSlideForGood) {
    podium->Setup(4, BunzoData(3, "Tofu", "kart_pink", "skin_pink"));
    // One second into the 3 s rise leaves the models strictly between the two ends, which the
    // assertions confirm before the slide is cut off.
    RunSeconds(1.f);
    const float height = ModelsHeight();
    ASSERT_GT(height, -50.f);
    ASSERT_LT(height, 0.f);
    podium->gameObject()->SetActive(false);
    EXPECT_FALSE(podium->MoveTween().IsActive());
    podium->gameObject()->SetActive(true);
    // Long enough for a surviving slide to finish. The labels stay at 0 too, because their growth
    // waits for an arrival that no longer comes.
    RunSeconds(4.f);
    EXPECT_FLOAT_EQ(ModelsHeight(), height);
    EXPECT_EQ(CanvasScale(), 0.f);
}

TEST_F(PodiumTest, TheMenusPodiumReturnsToTheHomeMenuOnceItHasRisenAndLeavesTheLabelsAlone) {
    // The home menu is where the menu director puts the match state back to Menu.
    Engine::GameObject* managers = Engine::GameObject::Find("Managers");
    auto* director = managers->AddComponent<GameDirector>();
    managers->AddComponent<UI::MenuDirector>();
    // Starting from another state makes the later return to Menu visible.
    director->SetGameState(Structs::GameState::GameOver);
    // A scale of 0.7 is neither the hidden 0 nor the full 1, so either way of touching the labels
    // would show.
    podium->canvas->transform().SetLocalScale(glm::vec3(0.7f));
    // Here the podium starts 30 below, waits 0.5 s and rises for 1 s. At 0.55 s it has just begun
    // to move, and at 1.55 s it has arrived and the state has changed.
    podium->ShowMenuPodium(30.f, 1.f, 0.5f);
    EXPECT_FLOAT_EQ(ModelsHeight(), -30.f);
    RunSeconds(0.55f);
    EXPECT_TRUE(podium->CanBehave());
    EXPECT_EQ(director->GameState(), Structs::GameState::GameOver);
    RunSeconds(1.f);
    EXPECT_EQ(director->GameState(), Structs::GameState::Menu);
    EXPECT_FLOAT_EQ(ModelsHeight(), 0.f);
    EXPECT_FLOAT_EQ(CanvasScale(), 0.7f);
}

TEST_F(PodiumTest, ACopiedRankingPointsAtItsOwnPodiumsAndRunsNoneOfTheOriginalsSlides) {
    Engine::GameObject* scene = Engine::GameObject::Create("Ranking");
    // The podium has to sit under the scene, so that copying the scene copies it too and the
    // ranking's pointers have a counterpart to move to.
    podium->transform().SetParent(&scene->transform());
    auto* ranking = scene->AddComponent<RankingScene>();
    ranking->menuPodium = podium;
    ranking->podiums = {podium};
    podium->Setup(4, BunzoData(3, "Tofu", "kart_pink", "skin_pink"));
    // The copy is made in the middle of the rise, when the original's slide is running and could
    // wrongly be shared.
    RunSeconds(1.f);

    Engine::GameObject* copy = Engine::GameObject::Instantiate(*scene);
    auto* copied = copy->GetComponent<RankingScene>();
    ASSERT_NE(copied->menuPodium, nullptr);
    EXPECT_NE(copied->menuPodium, podium);
    EXPECT_TRUE(copied->menuPodium->transform().IsChildOf(&copy->transform()));
    EXPECT_EQ(copied->podiums.front(), copied->menuPodium);
    EXPECT_TRUE(copied->menuPodium->models->IsChildOf(&copy->transform()));
    EXPECT_FALSE(copied->menuPodium->MoveTween().IsActive());

    // Switching the copy off leaves the original rising.
    copy->SetActive(false);
    // With the second before the copy this makes 4 s, past the 3 s rise, so only a slide stopped
    // by the copy would leave the original short.
    RunSeconds(3.f);
    EXPECT_FLOAT_EQ(ModelsHeight(), 0.f);
}

class PodiumColorTest : public TestSupport::GameTest {};

TEST_F(PodiumColorTest, AppliesItsShadeWhenEnabledAndKeepsTheRenderersOtherValues) {
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    // The block is off while the component is added and filled in, so enabling it later finds both
    // the renderer and the shade in place.
    block->SetActive(false);
    auto* renderer = block->AddComponent<Engine::MeshRenderer>();
    renderer->SetFloat(Engine::PropertyBlock::kObjWorldHeight, 2.f);
    auto* shade = block->AddComponent<PodiumColor>();
    shade->mr = renderer;
    shade->value = 0.35f;
    EXPECT_FALSE(renderer->Properties().Has(Engine::PropertyBlock::kColVariantValue));
    block->SetActive(true);
    EXPECT_FLOAT_EQ(renderer->GetFloat(Engine::PropertyBlock::kColVariantValue), 0.35f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(Engine::PropertyBlock::kObjWorldHeight), 2.f);
    shade->value = -0.5f;
    // The block is already enabled, so a changed shade is written by an explicit call.
    shade->SetValue();
    EXPECT_FLOAT_EQ(renderer->GetFloat(Engine::PropertyBlock::kColVariantValue), -0.5f);
}

} // namespace
