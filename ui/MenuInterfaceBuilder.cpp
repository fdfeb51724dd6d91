/*
 * Creates the canvas, builds each panel under it, and collects the pointers in one MenuInterface
 * that the later steps read. The panels are built first, then linked to each other and to the
 * keyboard focus, then switched off. The director comes last, because activating it shows the main
 * menu through those links. Sizes and offsets are in units of the 1080 x 1920 reference, not in
 * screen pixels.
 */
#include "ui/MenuInterfaceBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/FocusNavigator.h"
#include "ui/LevelSelector.h"
#include "ui/MenuDirector.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelFade.h"
#include "ui/PanelGame.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelGarage.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/PanelNotifications.h"
#include "ui/PanelPause.h"
#include "ui/PanelSettings.h"
#include "ui/UiFactory.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/SettingToggle.h"

namespace Scrumble::Game::UI {

using namespace UiFactoryNames;

MenuInterface BuildMenuInterface(Engine::Transform* parent) { return MenuInterfaceBuilder::Build(parent); }

MenuInterface MenuInterfaceBuilder::Build(Engine::Transform* parent) {
    MenuInterface out;
    Engine::GameObject* root = Engine::GameObject::Create("MenuCanvas", parent);
    out.canvas = root->AddComponent<Engine::Canvas>();
    out.scaler = root->AddComponent<Engine::CanvasScaler>();
    out.scaler->referenceResolution = {1080.f, 1920.f};
    out.atlasManager = root->AddComponent<AtlasManager>();
    Engine::Transform* canvas = &root->transform();

    const UiFactory ui(FlexibleUIData::Shared());
    // The order of these calls is the stacking order, later panels on top, so moving a line moves
    // its panel in front of or behind others. BuildMenu also receives `out`, since the level
    // selector, settings and garage are used below but not assigned here.
    out.game = BuildHud(ui, canvas);
    out.menu = BuildMenu(ui, canvas, out);
    out.cinematic = BuildCinematic(ui, canvas);
    out.gameOver = BuildGameOver(ui, canvas);
    out.tutorial = BuildTutorial(ui, canvas);
    out.notifications = BuildNotifications(ui, canvas);
    out.pause = BuildPause(ui, canvas);
    // Linked afterwards because the HUD must be built early to lie at the bottom and the pause
    // panel late to lie above it.
    out.game->panelPause = out.pause;
    out.fade = BuildFade(ui, canvas);
    // Reads the page pointers out of `out`, so every page must be stored there by now.
    out.focus = BuildFocus(ui, out);

    // Everything but the main menu starts hidden; the director shows the menu.
    Engine::SetObjectActive(out.game, false);
    Engine::SetObjectActive(out.pause, false);
    Engine::SetObjectActive(out.levelSelector, false);
    Engine::SetObjectActive(out.settings, false);
    Engine::SetObjectActive(out.garage, false);
    Engine::SetObjectActive(out.cinematic, false);
    Engine::SetObjectActive(out.gameOver, false);
    // The notices and the fade are not switched off: the notice box hides itself, and the fade's
    // picture starts with zero alpha.
    Engine::SetObjectActive(out.tutorial, false);

    // Wired while switched off: the director's creation step needs its panels.
    Engine::GameObject* directorObject = Engine::GameObject::Create("MenuDirector", canvas);
    directorObject->SetActive(false);
    out.director = directorObject->AddComponent<MenuDirector>();
    out.director->canvasScaler = out.scaler;
    out.director->panelMenu = out.menu;
    out.director->panelGame = out.game;
    out.director->panelCinematic = out.cinematic;
    out.director->panelGameOver = out.gameOver;
    out.director->panelTutorial = out.tutorial;
    out.director->panelNotifications = out.notifications;
    out.director->panelFade = out.fade;
    // This activation triggers Awake, which uses the references at once; a new panel reference has
    // to be assigned above this line.
    directorObject->SetActive(true);
    return out;
}

PanelTutorial* MenuInterfaceBuilder::BuildTutorial(const UiFactory& ui, Engine::Transform* canvas) {
    auto* panel = ui.Panel<PanelTutorial>(canvas, "PanelTutorial", Type::Fade, Type::Fade, 0.3f);
    Engine::Transform* root = &panel->transform();
    // The blocker holds touches back while the tutorial's opening texts run.
    panel->tutorialBlock = ui.Picture(root, "TutorialBlock", Layout::Fill(), "White", {0.f, 0.f, 0.f, 0.18f});
    // The picture only dims the screen slightly, at 0.18 alpha; it is this flag that makes it
    // catch the touches.
    panel->tutorialBlock->raycastTarget = true;
    // The order matters to users of the list: index 0 is left, index 1 right. On a 1080 x 1920
    // canvas the points lie 270 and 810 units across, both 576 units up.
    panel->tutorialPos.push_back(ui.Node(root, "LeftHint", Layout::At({0.25f, 0.3f}, {0.f, 0.f}, {10.f, 10.f})));
    panel->tutorialPos.push_back(ui.Node(root, "RightHint", Layout::At({0.75f, 0.3f}, {0.f, 0.f}, {10.f, 10.f})));

    Engine::GameObject* handObject = ui.Node(root, "HandTutorial", Layout::Fill())->gameObject();
    auto* hand = handObject->AddComponent<HandTutorial>();
    // The hint sits above the finger's point; its pivot lies below the box.
    Engine::Image* hintBox =
        ui.Box(&handObject->transform(), "Hint", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {500.f, 140.f}, {0.5f, -0.4f}),
               UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.88f));
    // A pivot of -0.4 on a box 140 units high puts its lower edge 56 units above the finger's
    // point. The box must not catch touches, or it could block the control it explains.
    hintBox->raycastTarget = false;
    hand->textContainer = UiFactory::Group(hintBox->gameObject());
    hand->textContainer->alpha = 0.f;
    hand->tutorialText = ui.Label(&hintBox->transform(), "Text", Layout::Fill({24.f, 14.f, 24.f, 14.f}), "", TT::Body);
    hand->fingerPivot = ui.Node(&handObject->transform(), "FingerPivot", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {2.f, 2.f}));
    // The picture hangs below the point of its finger; the wrist turns about the picture's bottom.
    Engine::RectTransform* handPicture = ui.Node(&hand->fingerPivot->transform(), "Hand",
                                                 Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {220.f, 220.f}, {0.47f, 0.93f}));
    // The pivot at (0.47, 0.93) of a 220-unit square is about 103 units from the left and 15 below
    // the top, which is where the fingertip is taken to be.
    hand->handContainer = UiFactory::Group(handPicture->gameObject());
    hand->handContainer->alpha = 0.f;
    // The hand lies right over the spot to be touched, so touches have to pass through it.
    hand->handContainer->blocksRaycasts = false;
    // Three nested nodes keep the motions apart: the finger pivot is moved, the hand node fades,
    // and the wrist turns. With its pivot at the bottom centre, the wrist's turn tips the finger
    // while the base of the hand stays put.
    hand->wristPivot = ui.Node(&handPicture->transform(), "Wrist", Layout::Fill());
    hand->wristPivot->pivot = {0.5f, 0.f};
    ui.Picture(&hand->wristPivot->transform(), "Picture", Layout::Fill(), "Hand");
    panel->handTutorial = hand;
    return panel;
}

PanelNotifications* MenuInterfaceBuilder::BuildNotifications(const UiFactory& ui, Engine::Transform* canvas) {
    Engine::GameObject* go = ui.Node(canvas, "PanelNotifications", Layout::Fill())->gameObject();
    auto* panel = go->AddComponent<PanelNotifications>();
    // Has the same anchor and offset as the box below, 300 units above the centre, so the notice's
    // place is also held by a node of its own. Change both together.
    panel->notificationPos = ui.Node(&go->transform(), "NotificationPos", Layout::At({0.5f, 0.5f}, {0.f, 300.f}, {10.f, 10.f}));
    Engine::Image* box = ui.Box(&go->transform(), "Notification", Layout::At({0.5f, 0.5f}, {0.f, 300.f}, {940.f, 180.f}),
                                UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.9f));
    box->raycastTarget = false;
    panel->notification = UiFactory::Group(box->gameObject());
    panel->notification->alpha = 0.f;
    panel->notification->blocksRaycasts = false;
    panel->notificationText = ui.Label(&box->transform(), "Text", Layout::Fill({36.f, 20.f, 36.f, 24.f}), "", TT::Head);
    // Only the box is switched off; the panel object stays active.
    box->gameObject()->SetActive(false);
    return panel;
}

FocusNavigator* MenuInterfaceBuilder::BuildFocus(const UiFactory& ui, const MenuInterface& out) {
    auto* focus = out.canvas->gameObject()->AddComponent<FocusNavigator>();
    // Topmost first: a page shown over another takes the focus.
    PanelPause* pause = out.pause;
    // The pointers are copied into locals because the lambdas below are kept by the navigator
    // after this call, when the reference `out` may no longer be valid.
    PanelSettings* settings = out.settings;
    PanelLevelSelector* selector = out.levelSelector;
    PanelGarage* garage = out.garage;
    PanelGameOver* gameOver = out.gameOver;
    PanelCinematic* cinematic = out.cinematic;
    PanelMenu* menu = out.menu;
    // Each entry pairs a page with a function that names the button to focus. The functions run
    // later, not during the build, so they answer from the page's state at that moment, such as
    // the skin chosen by then.
    focus->pages = {
        {pause, [pause] { return UiFactory::FindButton(*pause->gameObject(), "Resume"); }},
        {settings, [settings] { return settings->soundToggle ? settings->soundToggle->button : nullptr; }},
        {garage, [garage] { return garage->ChosenButton(); }},
        {selector,
         [selector] {
             // The first open level: a locked one cannot be pressed.
             for (const LevelSelector* level : selector->levelList) {
                 if (level && level->IsOpen() && level->gameObject()->ActiveSelf()) return level->levelButton;
             }
             // When every level is locked or hidden, the first button is still named; an empty
             // list gives null.
             return selector->levelList.empty() ? nullptr : selector->levelList.front()->levelButton;
         }},
        {gameOver,
         [gameOver] {
             // The next-level button is preferred to retry, and either counts only while it is
             // active and enabled. Home is the fallback.
             for (UITools::FlexibleUIButton* b : {gameOver->nextLevelButton, gameOver->retryButton}) {
                 if (b && b->IsActiveAndEnabled()) return b;
             }
             return gameOver->homeButton;
         }},
        {cinematic, [cinematic] { return cinematic->playButton; }},
        {menu, [menu] { return menu->playButton; }},
    };
    // Made after all the panels, so the rim is drawn over whichever page holds the focus. The
    // sliced image keeps its corners in shape when stretched to buttons of different sizes.
    Engine::Image* rim = ui.Picture(&out.canvas->transform(), "FocusHighlight", Layout::Fill(), "Button_Rounded",
                                    UiFactory::kGold, Engine::ImageType::Sliced);
    // Lying over the focused button, the rim would otherwise take the presses meant for it.
    rim->raycastTarget = false;
    rim->gameObject()->SetActive(false);
    focus->highlight = rim;
    return focus;
}

PanelFade* MenuInterfaceBuilder::BuildFade(const UiFactory& ui, Engine::Transform* canvas) {
    // Multiplying by (1, 1, 1, 0) keeps the navy tint and sets alpha to zero, so the cover starts
    // invisible and a fade only has to raise the alpha.
    Engine::Image* image = ui.Picture(canvas, "PanelFade", Layout::Fill(), "White", UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.f));
    auto* fade = image->gameObject()->AddComponent<PanelFade>();
    fade->backImage = image;
    return fade;
}

} // namespace Scrumble::Game::UI
