// The main menu with its level selector and settings.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LevelSelector.h"
#include "ui/MenuInterfaceBuilder.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/PanelSettings.h"
#include "ui/UiFactory.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIText.h"
#include "ui/widgets/SettingToggle.h"

namespace Scrumble::Game::UI {

namespace {
using namespace UiFactoryNames;

// BuildLevelButton centres the columns by subtracting 1 from the column number, which fits three
// columns; another count needs another offset there.
constexpr int kSelectorColumns = 3;
// Slots on one page, three rows of three. The last row starts at 2 * 290 = 580 and ends at 840,
// inside the grid's height of 860.
constexpr int kSelectorSlots = 9;

// Builds one slot with the parts of both its looks, open and locked, so that LevelSelector can
// switch between them without creating anything. The slot number counts from 0 and the printed
// number from 1.
LevelSelector* BuildLevelButton(const UiFactory& ui, Engine::Transform* grid, int slot) {
    const int column = slot % kSelectorColumns;
    const int row = slot / kSelectorColumns;
    // Columns are placed around the grid's centre and rows go down from its top. Slot 5 is column
    // 2, row 1, and lands at (270, -290). With slots of 240 by 260 this leaves 30 between
    // neighbours both ways.
    const glm::vec2 position{(static_cast<float>(column) - 1.f) * 270.f, -static_cast<float>(row) * 290.f};
    Engine::RectTransform* rect =
        ui.Node(grid, "Level" + std::to_string(slot + 1), Layout::At({0.5f, 1.f}, position, {240.f, 260.f}, {0.5f, 1.f}));
    // The component is added before the button because the button's callback captures the pointer
    // to it.
    auto* selector = rect->gameObject()->AddComponent<LevelSelector>();
    Engine::Transform* t = &rect->transform();
    // The button fills the slot; its picture is the open level's background.
    selector->levelButton = ui.Button(t, "Button", Layout::Fill(), BT::Rectangle, Mode::Free, "", "",
                                      [selector] { selector->SelectLevel(); });
    // The button's own picture doubles as the open background, so anything that restyles the
    // button's image changes the open look too.
    selector->unlockedBack = selector->levelButton->image;
    Engine::Transform* face = &selector->levelButton->transform();
    selector->lockedBack = ui.Picture(face, "LockedBack", Layout::Fill(), "Button_Rounded", {0.6f, 0.63f, 0.7f, 1.f},
                                      Engine::ImageType::Sliced);
    // The locked parts start switched off, so a new slot looks like an open level.
    selector->lockedBack->gameObject()->SetActive(false);
    selector->levelText = ui.Label(face, "Number", Layout::Fill({20.f, 92.f, 20.f, 26.f}), std::to_string(slot + 1),
                                   TT::Title);
    selector->lockIcon = ui.Picture(face, "Lock", Layout::At({0.5f, 0.6f}, {0.f, 0.f}, {110.f, 110.f}), "Lock");
    selector->lockIcon->gameObject()->SetActive(false);
    for (int s = 0; s < 3; ++s) {
        // The stars are 62 apart and the middle one sits 8 higher: x is -62, 0 and 62, y is 34, 42
        // and 34. They are added from left to right, so index 0 in starList is the leftmost.
        selector->starList.push_back(
            ui.Picture(face, "Star" + std::to_string(s), Layout::At({0.5f, 0.f}, {(s - 1) * 62.f, 34.f + (s == 1 ? 8.f : 0.f)}, {64.f, 64.f}, {0.5f, 0.f}),
                       "Star_Empty"));
    }
    return selector;
}

// Builds the selector as a child of the menu. The texts "/0" and "1 / 1" and the numbers on the
// slots are starting values; the panel keeps pointers to the labels and the slots so that it can
// write the real ones.
PanelLevelSelector* BuildLevelSelector(const UiFactory& ui, Engine::Transform* menu) {
    auto* panel = ui.Panel<PanelLevelSelector>(menu, "PanelLevelSelector", Type::Punch, Type::None, 0.4f);
    Engine::Transform* root = &panel->transform();
    ui.Backdrop(root);
    Engine::Transform* box = &ui.Box(root, "Box", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {940.f, 1400.f}))->transform();
    ui.Label(box, "Title", Layout::At({0.5f, 1.f}, {0.f, -44.f}, {600.f, 150.f}, {0.5f, 1.f}), "Levels", TT::Title);
    // The icon is centred at -70 and 84 wide, so it ends at -28. The count has its pivot on its
    // left edge and starts at -16, which keeps a gap of 12 however long the number gets.
    ui.Picture(box, "StarIcon", Layout::At({0.5f, 1.f}, {-70.f, -204.f}, {84.f, 84.f}, {0.5f, 1.f}), "Star_Filled");
    panel->stars = ui.Label(box, "Stars", Layout::At({0.5f, 1.f}, {-16.f, -206.f}, {220.f, 80.f}, {0.f, 1.f}), "/0",
                            TT::Head, Engine::TextAnchor::MiddleLeft);
    Engine::Transform* grid = &ui.Node(box, "Grid", Layout::At({0.5f, 1.f}, {0.f, -320.f}, {820.f, 860.f}, {0.5f, 1.f}))->transform();
    // Filled row by row from the top left, so entry i of levelList is the slot named "Level" and i
    // + 1.
    for (int slot = 0; slot < kSelectorSlots; ++slot) panel->levelList.push_back(BuildLevelButton(ui, grid, slot));
    // More levels than slots: a page at a time, turned by the arrows under the grid.
    panel->previousPage = ui.Button(box, "PreviousPage", Layout::At({0.5f, 0.f}, {-250.f, 40.f}, {140.f, 140.f}, {0.5f, 0.f}),
                                    BT::Round, Mode::Free, "", "Arrow_Left", [panel] { panel->PreviousPage(); });
    // The arrows mirror each other at -250 and 250. Each is 140 wide, so their inner edges lie at
    // -180 and 180, 30 clear of the 300 wide page text between them.
    panel->nextPage = ui.Button(box, "NextPage", Layout::At({0.5f, 0.f}, {250.f, 40.f}, {140.f, 140.f}, {0.5f, 0.f}),
                                BT::Round, Mode::Free, "", "Arrow_Right", [panel] { panel->NextPage(); });
    panel->pageText = ui.Label(box, "Page", Layout::At({0.5f, 0.f}, {0.f, 50.f}, {300.f, 120.f}, {0.5f, 0.f}), "1 / 1",
                               TT::Head);
    // Anchor and pivot are both the top right corner, so the positive offsets push the button 30
    // beyond the box on both sides.
    ui.Button(box, "Close", Layout::At({1.f, 1.f}, {30.f, 30.f}, {130.f, 130.f}, {1.f, 1.f}), BT::Round, Mode::Cancel,
              "", "Cross", [panel] { panel->Hide(); });
    return panel;
}

// Builds one settings row: a badge with the icon on the left, the name, and the switch on the
// right. `y` is measured from the top of the box and is negative downwards. `name` is used twice,
// for the object and as the text the player reads, so changing it changes the screen.
SettingToggle* BuildToggle(const UiFactory& ui, Engine::Transform* box, const std::string& name, float y,
                           const std::string& onSprite, const std::string& offSprite, std::function<void()> onClick) {
    Engine::RectTransform* row = ui.Node(box, name + "Row", Layout::At({0.5f, 1.f}, {0.f, y}, {760.f, 140.f}, {0.5f, 1.f}));
    auto* toggle = row->gameObject()->AddComponent<SettingToggle>();
    Engine::Transform* t = &row->transform();
    toggle->onSprite = onSprite;
    toggle->offSprite = offSprite;
    Engine::Image* badge = ui.Picture(t, "Badge", Layout::At({0.f, 0.5f}, {60.f, 0.f}, {120.f, 120.f}), "Button_Circle",
                                      {0.24f, 0.55f, 1.f, 1.f});
    toggle->icon = ui.Picture(&badge->transform(), "Icon", Layout::Fill({22.f, 24.f, 22.f, 20.f}), onSprite);
    // The insets keep the name clear of its neighbours: 150 on the left passes the 120 wide badge,
    // 270 on the right passes the 240 wide switch, with 30 to spare each time.
    ui.Label(t, "Name", Layout::Fill({150.f, 20.f, 270.f, 20.f}), name, TT::Body, Engine::TextAnchor::MiddleLeft);
    toggle->button = ui.Button(t, "Switch", Layout::At({1.f, 0.5f}, {0.f, 0.f}, {240.f, 124.f}, {1.f, 0.5f}),
                               BT::Rectangle, Mode::Default, "ON", "", std::move(onClick));
    // The state is written on the switch itself, so this points at the button's own label. It has
    // to come after the button is built, and it relies on ui.Button having made a label for the
    // "ON" passed to it.
    toggle->stateText = toggle->button->buttonText->TextLabel();
    return toggle;
}

// Builds the settings as a child of the menu. The toggle rows are 140 high and 155 apart, which
// leaves 15 between them; the last one ends at 675 + 140 = 815 from the top.
PanelSettings* BuildSettings(const UiFactory& ui, Engine::Transform* menu) {
    auto* panel = ui.Panel<PanelSettings>(menu, "PanelSettings", Type::Punch, Type::None, 0.4f);
    // A failed load must not stop the menu from being built. When Load throws, the assignment does
    // not take place and `pages` stays as the panel was created with it.
    try {
        panel->pages = PanelSettings::Pages::Load();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what()); // the page buttons then refuse the empty addresses
    }
    Engine::Transform* root = &panel->transform();
    ui.Backdrop(root);
    Engine::Transform* box = &ui.Box(root, "Box", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {900.f, 1300.f}))->transform();
    ui.Label(box, "Title", Layout::At({0.5f, 1.f}, {0.f, -44.f}, {620.f, 150.f}, {0.5f, 1.f}), "Settings", TT::Title);
    panel->soundToggle = BuildToggle(ui, box, "Sound", -210.f, "Sound_On", "Sound_Off", [panel] { panel->ToggleSound(); });
    panel->musicToggle = BuildToggle(ui, box, "Music", -365.f, "Music_On", "Music_Off", [panel] { panel->ToggleMusic(); });
    panel->vibrationToggle =
        BuildToggle(ui, box, "Vibration", -520.f, "Hand", "", [panel] { panel->ToggleVibration(); });
    panel->notificationsToggle =
        BuildToggle(ui, box, "Notifications", -675.f, "Bell", "", [panel] { panel->ToggleNotifications(); });
    // The two page buttons are counted from the bottom of the box: Terms covers 90 to 230 and
    // Privacy 270 to 410. The box is 1300 high, so Privacy's top edge is 890 from the top, 75
    // below the last toggle row.
    ui.Button(box, "Privacy", Layout::At({0.5f, 0.f}, {0.f, 270.f}, {720.f, 140.f}, {0.5f, 0.f}), BT::Rectangle,
              Mode::Free, "Privacy Policy", "", [panel] { panel->OnPrivacy(); });
    ui.Button(box, "Terms", Layout::At({0.5f, 0.f}, {0.f, 90.f}, {720.f, 140.f}, {0.5f, 0.f}), BT::Rectangle,
              Mode::Free, "Terms of Service", "", [panel] { panel->OnTerms(); });
    ui.Button(box, "Close", Layout::At({1.f, 1.f}, {30.f, 30.f}, {130.f, 130.f}, {1.f, 1.f}), BT::Round, Mode::Cancel,
              "", "Cross", [panel] { panel->Hide(); });
    return panel;
}

} // namespace

// Builds the main menu and, below it, its three sub-panels. The menu itself is returned, while the
// sub-panels are handed out through `out`, so both results are needed to get at everything built
// here.
PanelMenu* MenuInterfaceBuilder::BuildMenu(const UiFactory& ui, Engine::Transform* canvas, MenuInterface& out) {
    auto* menu = ui.Panel<PanelMenu>(canvas, "PanelMenu", Type::Fade, Type::Fade, 0.3f);
    Engine::Transform* root = &menu->transform();

    // Across the whole width, 30 in from the sides: on wide tablets the coins and the gear keep to the corners.
    Layout band = Layout::At({0.5f, 1.f}, {0.f, -30.f}, {-60.f, 130.f}, {0.5f, 1.f});
    // Once the anchors span the parent from 0 to 1, the width of -60 no longer is a size but a
    // difference to the parent's width: 1080 gives a band of 1020, and the centred pivot splits
    // the missing 60 evenly.
    band.anchorMin.x = 0.f;
    band.anchorMax.x = 1.f;
    Engine::RectTransform* top = ui.Node(root, "TopBand", band);
    UiFactory::FitToNotch(top, Anchor::Top);
    Engine::Image* coins = ui.Picture(&top->transform(), "Coins", Layout::At({0.f, 0.5f}, {0.f, 0.f}, {330.f, 112.f}, {0.f, 0.5f}),
                                      "Panel", UiFactory::kNavy * glm::vec4(1.f, 1.f, 1.f, 0.55f), Engine::ImageType::Sliced);
    ui.Picture(&coins->transform(), "Coin", Layout::At({0.f, 0.5f}, {58.f, 0.f}, {92.f, 92.f}), "Coin");
    // The coin is centred at 58 and 92 wide, so it ends at 104; the left inset of 112 starts the
    // amount 8 after it.
    menu->goldText = ui.Label(&coins->transform(), "Gold", Layout::Fill({112.f, 14.f, 24.f, 14.f}), "0", TT::Head,
                              Engine::TextAnchor::MiddleLeft);
    ui.Button(&top->transform(), "SettingsButton", Layout::At({1.f, 0.5f}, {0.f, 0.f}, {130.f, 130.f}, {1.f, 0.5f}),
              BT::Round, Mode::Free, "", "Settings", [menu] { menu->OpenSettings(); });

    menu->logo = ui.Picture(root, "Logo", Layout::At({0.5f, 0.64f}, {0.f, 0.f}, {920.f, 402.f}), "Logo");

    // A thin band at the lower edge that carries the three buttons; they stand on it with their
    // own offsets, so moving the band moves them together.
    Engine::RectTransform* bottom = ui.Node(root, "BottomBand", Layout::At({0.5f, 0.f}, {0.f, 0.f}, {1080.f, 10.f}, {0.5f, 0.f}));
    UiFactory::FitToNotch(bottom, Anchor::Bottom);
    menu->playButton = ui.Button(&bottom->transform(), "PlayButton", Layout::At({0.5f, 0.f}, {0.f, 360.f}, {640.f, 210.f}, {0.5f, 0.f}),
                                 BT::Rectangle, Mode::Default, "Play", "Play", [menu] { menu->PlayButton(); });
    // Levels and Garage share a row, 410 wide each and centred at -215 and 215, which leaves 20
    // between them. The row ends at 170 + 150 = 320, 40 below the Play button.
    ui.Button(&bottom->transform(), "LevelsButton", Layout::At({0.5f, 0.f}, {-215.f, 170.f}, {410.f, 150.f}, {0.5f, 0.f}),
              BT::Rectangle, Mode::Free, "Levels", "Star_Filled", [menu] { menu->PlayDevButton(); });
    ui.Button(&bottom->transform(), "GarageButton", Layout::At({0.5f, 0.f}, {215.f, 170.f}, {410.f, 150.f}, {0.5f, 0.f}),
              BT::Rectangle, Mode::Free, "Garage", "Kart_Red", [menu] { menu->OpenGarage(); });

    // The sub-panels come after the menu's own pictures and buttons, as the last children of its
    // root. Being children, they also go out of sight when the menu is switched off.
    menu->panelLevelSelector = BuildLevelSelector(ui, root);
    menu->panelGarage = MenuInterfaceBuilder::BuildGarage(ui, root);
    menu->panelSettings = BuildSettings(ui, root);
    out.levelSelector = menu->panelLevelSelector;
    out.garage = menu->panelGarage;
    out.settings = menu->panelSettings;
    return menu;
}

} // namespace Scrumble::Game::UI
