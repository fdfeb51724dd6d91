// The result screens: the cinematic's result panel and the game-over panel.
#include <string>

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "look/ParticleLooks.h"
#include "ui/MenuInterfaceBuilder.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelGameOver.h"
#include "ui/UiFactory.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

using namespace UiFactoryNames;

PanelCinematic* MenuInterfaceBuilder::BuildCinematic(const UiFactory& ui, Engine::Transform* canvas) {
    auto* panel = ui.Panel<PanelCinematic>(canvas, "PanelCinematic", Type::Punch, Type::None, 0.5f);
    Engine::Transform* root = &panel->transform();
    Engine::UiSystem& system = Engine::UiSystem::Of(panel->gameObject()->GetWorld());
    panel->winIcon = system.FindSprite("Star_Filled");
    panel->loseIcon = system.FindSprite("Star_Empty");

    Engine::RectTransform* top = ui.Node(root, "TopBand", Layout::At({0.5f, 1.f}, {0.f, -90.f}, {1000.f, 620.f}, {0.5f, 1.f}));
    UiFactory::FitToNotch(top, Anchor::Top);
    panel->title = ui.Picture(&top->transform(), "Title", Layout::At({0.5f, 1.f}, {0.f, 0.f}, {340.f, 340.f}, {0.5f, 1.f}),
                              "Star_Filled");
    panel->titleText = ui.Label(&top->transform(), "TitleText", Layout::At({0.5f, 1.f}, {0.f, -360.f}, {960.f, 210.f}, {0.5f, 1.f}),
                                "You Win!", TT::Title);
    panel->titleText->bestFitMaxSize = 150;

    Engine::RectTransform* bottom = ui.Node(root, "BottomBand", Layout::At({0.5f, 0.f}, {0.f, 0.f}, {1080.f, 10.f}, {0.5f, 0.f}));
    UiFactory::FitToNotch(bottom, Anchor::Bottom);
    panel->playButton = ui.Button(&bottom->transform(), "PlayAgain", Layout::At({0.5f, 0.f}, {0.f, 350.f}, {700.f, 200.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Default, "Play Again", "Retry", [panel] { panel->PlayAgain(); });
    panel->homeButton = ui.Button(&bottom->transform(), "Home", Layout::At({0.5f, 0.f}, {0.f, 170.f}, {460.f, 150.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Free, "Home", "Home", [panel] { panel->ReturnHome(); });
    return panel;
}

PanelGameOver* MenuInterfaceBuilder::BuildGameOver(const UiFactory& ui, Engine::Transform* canvas) {
    auto* panel = ui.Panel<PanelGameOver>(canvas, "PanelGameOver", Type::Fade, Type::None, 0.3f);
    Engine::Transform* root = &panel->transform();
    // A card at the top and the buttons at the bottom: the result scenery stays in sight between them.
    Engine::RectTransform* top = ui.Node(root, "TopBand", Layout::At({0.5f, 1.f}, {0.f, -40.f}, {980.f, 990.f}, {0.5f, 1.f}));
    UiFactory::FitToNotch(top, Anchor::Top);
    Engine::Transform* card = &ui.Box(&top->transform(), "Card", Layout::Fill(), UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.86f))->transform();
    panel->winIcon = ui.Picture(card, "WinIcon", Layout::At({0.f, 1.f}, {40.f, -30.f}, {130.f, 130.f}, {0.f, 1.f}), "Check");
    panel->loseIcon = ui.Picture(card, "LoseIcon", Layout::At({0.f, 1.f}, {40.f, -30.f}, {130.f, 130.f}, {0.f, 1.f}), "Cross");
    panel->titleText = ui.Label(card, "Title", Layout::At({0.5f, 1.f}, {50.f, -20.f}, {700.f, 150.f}, {0.5f, 1.f}), "You Win!",
                                TT::Title);

    Engine::RectTransform* stars = ui.Node(card, "Stars", Layout::At({0.5f, 1.f}, {0.f, -180.f}, {700.f, 200.f}, {0.5f, 1.f}));
    panel->starsContainer = stars->gameObject();
    for (int i = 0; i < 3; ++i) {
        const Layout place = Layout::At({0.5f, 0.5f}, {(i - 1) * 210.f, i == 1 ? 20.f : 0.f}, {180.f, 180.f});
        ui.Picture(&stars->transform(), "Slot" + std::to_string(i), place, "Star_Empty");
        panel->starsList.push_back(ui.Picture(&stars->transform(), "Star" + std::to_string(i), place, "Star_Filled"));
    }
    panel->tutorialText = ui.Label(card, "TutorialText", Layout::At({0.5f, 1.f}, {0.f, -180.f}, {880.f, 200.f}, {0.5f, 1.f}), "",
                                   TT::Title);

    // The aims of the three stars, then the coins the match paid.
    Engine::RectTransform* score = ui.Node(card, "Score", Layout::At({0.5f, 1.f}, {0.f, -400.f}, {880.f, 480.f}, {0.5f, 1.f}));
    panel->scoreContainer = score->gameObject();
    Engine::Transform* s = &score->transform();
    for (int i = 0; i < 3; ++i) {
        const float y = -static_cast<float>(i) * 84.f;
        panel->aimIcons.push_back(ui.Picture(s, "AimIcon" + std::to_string(i), Layout::At({0.f, 1.f}, {30.f, y}, {72.f, 72.f}, {0.f, 1.f}),
                                             "Star_Empty"));
        panel->aimTexts.push_back(ui.Label(s, "Aim" + std::to_string(i), Layout::At({0.f, 1.f}, {120.f, y}, {740.f, 72.f}, {0.f, 1.f}),
                                           "", TT::Body, Engine::TextAnchor::MiddleLeft));
    }
    ui.Picture(s, "Coin", Layout::At({0.5f, 1.f}, {-150.f, -270.f}, {100.f, 100.f}, {0.5f, 1.f}), "Coin");
    panel->finalScore = ui.Label(s, "Coins", Layout::At({0.5f, 1.f}, {-90.f, -262.f}, {360.f, 116.f}, {0.f, 1.f}), "+0", TT::Head,
                                 Engine::TextAnchor::MiddleLeft);
    panel->coinsDetail = ui.Label(s, "CoinsDetail", Layout::At({0.5f, 1.f}, {0.f, -384.f}, {840.f, 64.f}, {0.5f, 1.f}), "", TT::Body);
    panel->newsText = ui.Label(card, "News", Layout::At({0.5f, 0.f}, {0.f, 24.f}, {840.f, 80.f}, {0.5f, 0.f}), "", TT::Head);
    panel->newsText->color = UiFactory::kGold;

    Engine::RectTransform* bottom = ui.Node(root, "BottomBand", Layout::At({0.5f, 0.f}, {0.f, 0.f}, {1080.f, 10.f}, {0.5f, 0.f}));
    UiFactory::FitToNotch(bottom, Anchor::Bottom);
    Engine::Transform* b = &bottom->transform();
    panel->nextLevelButton = ui.Button(b, "NextLevel", Layout::At({0.5f, 0.f}, {0.f, 250.f}, {700.f, 190.f}, {0.5f, 0.f}),
                                       BT::Rectangle, Mode::Default, "Next Level", "Play", [panel] { panel->PlayAgain(); });
    panel->retryButton = ui.Button(b, "Retry", Layout::At({0.5f, 0.f}, {-215.f, 70.f}, {410.f, 150.f}, {0.5f, 0.f}),
                                   BT::Rectangle, Mode::Special, "Retry", "Retry", [panel] { panel->RetryLevel(); });
    panel->homeButton = ui.Button(b, "Home", Layout::At({0.5f, 0.f}, {215.f, 70.f}, {410.f, 150.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Cancel, "Home", "Home", [panel] { panel->ReturnHome(); });

    // Confetti flies in the world, in front of the result scenery.
    Engine::GameObject* confetti = Engine::GameObject::Create("Confetti", root);
    panel->confetiVFX = confetti->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Confetti));
    return panel;
}

} // namespace Scrumble::Game::UI
