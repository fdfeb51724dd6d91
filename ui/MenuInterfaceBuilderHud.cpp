// The in-game HUD and its pause panel.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/MenuInterfaceBuilder.h"
#include "ui/PanelGame.h"
#include "ui/PanelPause.h"
#include "ui/UiFactory.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/RankItem.h"

namespace Scrumble::Game::UI {

namespace {
using namespace UiFactoryNames;

// Upper limit on karts the strip can show: PanelGame::Show gives slot 0 to the player and slot i
// to computer kart i - 1, so 8 slots cover the player and seven computer karts.
constexpr int kRankSlots = 8;
// Width and height of a slot. PanelGame::ArrangeRankItems reads the width back from the built slot
// and adds 14, so this value also sets the step between icons: 104 + 14 = 118.
constexpr float kRankSize = 104.f;

// Builds the slots on top of each other in the middle of the strip. They are spread out later, by
// PanelGame::ArrangeRankItems, which knows how many are in use; the 900 width given here is
// likewise replaced by one that fits the icons.
void BuildRankStrip(const UiFactory& ui, PanelGame* hud, Engine::Transform* root) {
    hud->rankingContainer =
        ui.Node(root, "RankingContainer", Layout::At({0.5f, 1.f}, {0.f, -28.f}, {900.f, 136.f}, {0.5f, 1.f}));
    UiFactory::FitToNotch(hud->rankingContainer, Anchor::Top);
    Engine::Transform* strip = &hud->rankingContainer->transform();
    // The multiplication leaves the navy's red, green and blue alone and scales its alpha to 45 %,
    // so the race stays visible behind the strip.
    ui.Picture(strip, "Back", Layout::Fill(), "Panel", UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.45f),
               Engine::ImageType::Sliced);
    for (int i = 0; i < kRankSlots; ++i) {
        Engine::GameObject* slot =
            ui.Node(strip, "Rank" + std::to_string(i), Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {kRankSize, kRankSize}))
                ->gameObject();
        auto* item = slot->AddComponent<RankItem>();
        // A starting picture; PanelGame::Show hands the item its own kart's icon through Setup.
        item->bunzoIcon = ui.Picture(&slot->transform(), "Icon", Layout::Fill(), "Kart_Red");
        item->crossIcon = ui.Picture(&slot->transform(), "Cross", Layout::Fill({8.f, 8.f, 8.f, 8.f}), "Cross");
        item->crossIcon->gameObject()->SetActive(false);
        // The order of this list carries meaning: PanelGame::Show and PanelGame::PlayerFall use
        // the index as the kart's number, with the player at 0.
        hud->rankItems.push_back(item);
    }
}

// Stacks three pictures: the ring, a faint icon and a bright icon with the same insets. The two
// icons get the same sprite and cover each other exactly, so as the bright one is cut away around
// the circle the faint one appears in its place.
void BuildPowerUpButton(const UiFactory& ui, PanelGame* hud, Engine::Transform* center) {
    // The band, not the button, goes through FitToNotch, so the button's offset of 80 is counted
    // from wherever the band ends up.
    Engine::RectTransform* band = ui.Node(center, "BottomBand", Layout::At({0.5f, 0.f}, {0.f, 0.f}, {1080.f, 10.f}, {0.5f, 0.f}));
    UiFactory::FitToNotch(band, Anchor::Bottom);
    hud->powerUpButton = ui.Button(&band->transform(), "PowerUpButton",
                                   Layout::At({0.5f, 0.f}, {0.f, 80.f}, {290.f, 290.f}, {0.5f, 0.f}), BT::None,
                                   Mode::Special, "", "", [hud] { hud->UsePowerUp(); });
    Engine::Transform* button = &hud->powerUpButton->transform();
    // The ring and its face are the button's own background; `image` becomes the held power-up's icon.
    Engine::Image* ring = hud->powerUpButton->image;
    // These settings must reach the ring through the local pointer or before `image` is reassigned
    // below; afterwards `image` means the icon.
    ring->SetSprite("Button_Circle");
    ring->type = Engine::ImageType::Simple;
    ring->color = {1.f, 0.66f, 0.16f, 1.f};
    Engine::Image* icon = ui.Picture(button, "Icon", Layout::Fill({50.f, 56.f, 50.f, 44.f}), "PowerUp_None",
                                     {0.35f, 0.35f, 0.45f, 0.3f}); // the spent part of the timer: a faint shadow
    icon->raycastTarget = true;
    hud->powerUpButton->image = icon;
    hud->powerUpFilled = ui.Picture(button, "Timer", Layout::Fill({50.f, 56.f, 50.f, 44.f}), "PowerUp_None");
    // The fill starts at the top and goes around the full circle, so at a fillAmount of 0.25 a
    // quarter of the bright icon is left.
    hud->powerUpFilled->type = Engine::ImageType::Filled;
    hud->powerUpFilled->fillMethod = Engine::FillMethod::Radial360;
    hud->powerUpFilled->fillOrigin = Engine::Image::kRadialTop;
    hud->powerUpFilled->preserveAspect = true;
}

} // namespace

// Builds the HUD's objects and stores the ones PanelGame works with in its fields. The button
// callbacks hold the raw `hud` pointer, which is sound as long as the buttons stay below the panel
// and go with it. The pause panel is not linked here; PanelGame tests that pointer before using
// it.
PanelGame* MenuInterfaceBuilder::BuildHud(const UiFactory& ui, Engine::Transform* canvas) {
    auto* hud = ui.Panel<PanelGame>(canvas, "PanelGame", Type::Fade, Type::Fade, 0.3f);
    Engine::Transform* root = &hud->transform();
    // The whole screen is the steering surface: an invisible picture that takes the touches.
    auto* surface = hud->gameObject()->AddComponent<Engine::Image>();
    surface->color = glm::vec4(0.f);
    // The picture sits on the same object as PanelGame, whose pointer handlers turn the touches
    // into press, drag, tap and release events.
    surface->raycastTarget = true;

    // One icon per power-up value, "PowerUp_" and the power-up's name, indexed by the value.
    Engine::UiSystem& system = Engine::UiSystem::Of(hud->gameObject()->GetWorld());
    // Grows the list just far enough for the value, filling gaps with null: if value 3 came first,
    // the list would get 4 entries with 0 to 2 null. The values can therefore arrive in any order.
    const auto icon = [&](Structs::PowerUpType type) {
        const auto index = static_cast<std::size_t>(type);
        if (hud->powerUpIcons.size() <= index) hud->powerUpIcons.resize(index + 1, nullptr);
        hud->powerUpIcons[index] = system.FindSprite("PowerUp_" + std::string(Structs::PowerUpName(type)));
    };
    icon(Structs::PowerUpType::None);
    for (const Structs::PowerUpType type : Structs::kPowerUpKinds) icon(type);

    BuildRankStrip(ui, hud, root);

    // Starts below the rank strip: that one begins at 28 and is 136 high, so it ends at 164, 22
    // above this container.
    hud->topContainer = ui.Node(root, "TopContainer", Layout::At({0.5f, 1.f}, {0.f, -186.f}, {560.f, 110.f}, {0.5f, 1.f}));
    UiFactory::FitToNotch(hud->topContainer, Anchor::Top);
    hud->levelText = ui.Label(&hud->topContainer->transform(), "LevelText", Layout::Fill(), "", TT::Head);

    // Holds the countdown, the pause button and the power-up button, so PanelGame::HideContainers
    // can switch all three off at once.
    hud->centerContainer = ui.Node(root, "CenterContainer", Layout::Fill());
    Engine::Transform* center = &hud->centerContainer->transform();
    hud->roundCountDown = ui.Label(center, "RoundCountDown", Layout::At({0.5f, 0.5f}, {0.f, 120.f}, {760.f, 420.f}), "3",
                                   TT::Title);
    hud->roundCountDown->bestFitMaxSize = 260;
    hud->roundCountDown->outlineWidth = 14.f;
    hud->roundCountDown->color = UiFactory::kGold;

    Engine::RectTransform* pauseBand = ui.Node(center, "PauseBand", Layout::At({1.f, 1.f}, {-32.f, -186.f}, {130.f, 130.f}, {1.f, 1.f}));
    UiFactory::FitToNotch(pauseBand, Anchor::Top);
    hud->pauseButton = ui.Button(&pauseBand->transform(), "PauseButton", Layout::Fill(), BT::Round, Mode::Free, "",
                                 "Pause", [hud] { hud->PauseGame(); });

    BuildPowerUpButton(ui, hud, center);

    return hud;
}

// The panel is not a child of the HUD, so switching the HUD off does not take it along;
// PanelGame::OnDisable hides it explicitly.
PanelPause* MenuInterfaceBuilder::BuildPause(const UiFactory& ui, Engine::Transform* canvas) {
    auto* pause = ui.Panel<PanelPause>(canvas, "PanelPause", Type::Fade, Type::None, 0.25f);
    pause->ignoreTimeScale = true; // it fades in while the game's time stands still
    Engine::Transform* root = &pause->transform();
    ui.Backdrop(root);
    Engine::Transform* box = &ui.Box(root, "Box", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {780.f, 960.f}))->transform();
    ui.Label(box, "Title", Layout::At({0.5f, 1.f}, {0.f, -50.f}, {660.f, 170.f}, {0.5f, 1.f}), "Paused", TT::Title);
    // The three buttons leave 40 between them: Resume covers 270 to 450 from the top of the box,
    // Retry 490 to 650 and Home 690 to 850.
    ui.Button(box, "Resume", Layout::At({0.5f, 1.f}, {0.f, -270.f}, {620.f, 180.f}, {0.5f, 1.f}), BT::Rectangle,
              Mode::Default, "Resume", "Play", [pause] { pause->Resume(); });
    ui.Button(box, "Retry", Layout::At({0.5f, 1.f}, {0.f, -490.f}, {620.f, 160.f}, {0.5f, 1.f}), BT::Rectangle,
              Mode::Free, "Retry", "Retry", [pause] { pause->RetryLevel(); });
    ui.Button(box, "Home", Layout::At({0.5f, 1.f}, {0.f, -690.f}, {620.f, 160.f}, {0.5f, 1.f}), BT::Rectangle,
              Mode::Cancel, "Home", "Home", [pause] { pause->ReturnHome(); });
    return pause;
}

} // namespace Scrumble::Game::UI
