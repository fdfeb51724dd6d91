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

// Builds the result screen without deciding the result: the title star and "You Win!" are starting
// values that PanelCinematic::Setup replaces each time the panel is shown.
PanelCinematic* MenuInterfaceBuilder::BuildCinematic(const UiFactory& ui, Engine::Transform* canvas) {
    auto* panel = ui.Panel<PanelCinematic>(canvas, "PanelCinematic", Type::Punch, Type::None, 0.5f);
    Engine::Transform* root = &panel->transform();
    Engine::UiSystem& system = Engine::UiSystem::Of(panel->gameObject()->GetWorld());
    // Both sprites are looked up once here, so Setup can swap the title picture by pointer alone.
    panel->winIcon = system.FindSprite("Star_Filled");
    panel->loseIcon = system.FindSprite("Star_Empty");

    Engine::RectTransform* top = ui.Node(root, "TopBand", Layout::At({0.5f, 1.f}, {0.f, -90.f}, {1000.f, 620.f}, {0.5f, 1.f}));
    UiFactory::FitToNotch(top, Anchor::Top);
    panel->title = ui.Picture(&top->transform(), "Title", Layout::At({0.5f, 1.f}, {0.f, 0.f}, {340.f, 340.f}, {0.5f, 1.f}),
                              "Star_Filled");
    // Starts 20 below the title picture, which is 340 high, and ends at 570, inside the band's
    // 620.
    panel->titleText = ui.Label(&top->transform(), "TitleText", Layout::At({0.5f, 1.f}, {0.f, -360.f}, {960.f, 210.f}, {0.5f, 1.f}),
                                "You Win!", TT::Title);
    panel->titleText->bestFitMaxSize = 150;

    Engine::RectTransform* bottom = ui.Node(root, "BottomBand", Layout::At({0.5f, 0.f}, {0.f, 0.f}, {1080.f, 10.f}, {0.5f, 0.f}));
    UiFactory::FitToNotch(bottom, Anchor::Bottom);
    // The button is stored as well as built, because Setup hides it and pops it in again; the same
    // goes for the home button below, whose top edge at 320 is 30 under this one.
    panel->playButton = ui.Button(&bottom->transform(), "PlayAgain", Layout::At({0.5f, 0.f}, {0.f, 350.f}, {700.f, 200.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Default, "Play Again", "Retry", [panel] { panel->PlayAgain(); });
    panel->homeButton = ui.Button(&bottom->transform(), "Home", Layout::At({0.5f, 0.f}, {0.f, 170.f}, {460.f, 150.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Free, "Home", "Home", [panel] { panel->ReturnHome(); });
    return panel;
}

// Builds the parts for every outcome into one box, and some share a place: the win and lose icons
// have one rectangle, the stars and the tutorial text another. Nothing is switched off here, so
// choosing between them is left to PanelGameOver.
PanelGameOver* MenuInterfaceBuilder::BuildGameOver(const UiFactory& ui, Engine::Transform* canvas) {
    auto* panel = ui.Panel<PanelGameOver>(canvas, "PanelGameOver", Type::Fade, Type::None, 0.3f);
    Engine::Transform* root = &panel->transform();
    ui.Backdrop(root);
    Engine::Transform* box = &ui.Box(root, "Box", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {900.f, 1340.f}))->transform();
    panel->winIcon = ui.Picture(box, "WinIcon", Layout::At({0.5f, 1.f}, {0.f, -50.f}, {260.f, 260.f}, {0.5f, 1.f}), "Check");
    panel->loseIcon = ui.Picture(box, "LoseIcon", Layout::At({0.5f, 1.f}, {0.f, -50.f}, {260.f, 260.f}, {0.5f, 1.f}), "Cross");

    Engine::RectTransform* stars = ui.Node(box, "Stars", Layout::At({0.5f, 1.f}, {0.f, -340.f}, {700.f, 220.f}, {0.5f, 1.f}));
    // The object is kept so that the empty slots and the filled stars can be switched together.
    panel->starsContainer = stars->gameObject();
    for (int i = 0; i < 3; ++i) {
        // Each filled star lies exactly on an empty one, and only the filled ones go into
        // starsList: hiding an entry there uncovers its empty slot. The places are (-220, 0), (0,
        // 24) and (220, 0), with 30 between stars 190 wide. Both layouts must be changed together.
        ui.Picture(&stars->transform(), "Slot" + std::to_string(i), Layout::At({0.5f, 0.5f}, {(i - 1) * 220.f, i == 1 ? 24.f : 0.f}, {190.f, 190.f}),
                   "Star_Empty");
        panel->starsList.push_back(ui.Picture(&stars->transform(), "Star" + std::to_string(i),
                                              Layout::At({0.5f, 0.5f}, {(i - 1) * 220.f, i == 1 ? 24.f : 0.f}, {190.f, 190.f}),
                                              "Star_Filled"));
    }
    panel->tutorialText = ui.Label(box, "TutorialText", Layout::At({0.5f, 1.f}, {0.f, -340.f}, {820.f, 220.f}, {0.5f, 1.f}), "",
                                   TT::Title);
    // Begins at 580, which is 20 below the area shared by the stars and the tutorial text, as that
    // ends at 340 + 220 = 560.
    panel->finalScore = ui.Label(box, "FinalScore", Layout::At({0.5f, 1.f}, {0.f, -580.f}, {700.f, 90.f}, {0.5f, 1.f}), "",
                                 TT::Body);

    // From the bottom, Home covers 60 to 220, Retry 240 to 400 and this button 420 to 600, with 20
    // between them.
    panel->nextLevelButton = ui.Button(box, "NextLevel", Layout::At({0.5f, 0.f}, {0.f, 420.f}, {640.f, 180.f}, {0.5f, 0.f}),
                                       BT::Rectangle, Mode::Default, "Next Level", "Play", [panel] { panel->PlayAgain(); });
    panel->retryButton = ui.Button(box, "Retry", Layout::At({0.5f, 0.f}, {0.f, 240.f}, {640.f, 160.f}, {0.5f, 0.f}),
                                   BT::Rectangle, Mode::Special, "Retry", "Retry", [panel] { panel->RetryLevel(); });
    panel->homeButton = ui.Button(box, "Home", Layout::At({0.5f, 0.f}, {0.f, 60.f}, {640.f, 160.f}, {0.5f, 0.f}),
                                  BT::Rectangle, Mode::Cancel, "Home", "Home", [panel] { panel->ReturnHome(); });

    // Confetti flies in the world, in front of the result scenery.
    Engine::GameObject* confetti = Engine::GameObject::Create("Confetti", root);
    // The object hangs below the panel's root, so the effect goes with the panel although its
    // particles are not part of the interface.
    panel->confetiVFX = confetti->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Confetti));
    return panel;
}

} // namespace Scrumble::Game::UI
