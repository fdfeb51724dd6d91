// The garage: a grid of the game's kart skins, the coins, and the button that buys the chosen skin.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MenuInterfaceBuilder.h"
#include "ui/PanelGarage.h"
#include "ui/SkinSlot.h"
#include "ui/UiFactory.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIText.h"

namespace Scrumble::Game::UI {

namespace {
using namespace UiFactoryNames;

// BuildSlot centres the grid by subtracting 1 from the column, which suits exactly three columns;
// another count needs another offset there.
constexpr int kColumns = 3;
constexpr int kSlots = 9; // more than the game's eight skins; the spare ones hide

// Builds the slot for one place in the grid, counted row by row from the top left. The kart
// picture and the empty price are only starting values.
SkinSlot* BuildSlot(const UiFactory& ui, Engine::Transform* grid, int index, PanelGarage* panel) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Index 5 gives column 2 and row 1, so the position is (275, -305). Steps of 275 and 305
    // around slots of 250 x 285 leave gaps of 25 across and 20 down.
    const glm::vec2 position{(static_cast<float>(column) - 1.f) * 275.f, -static_cast<float>(row) * 305.f};
    Engine::RectTransform* rect =
        ui.Node(grid, "Skin" + std::to_string(index + 1), Layout::At({0.5f, 1.f}, position, {250.f, 285.f}, {0.5f, 1.f}));
    auto* slot = rect->gameObject()->AddComponent<SkinSlot>();
    Engine::Transform* t = &rect->transform();
    // The rim lies behind the button, a little larger, so it frames the chosen skin.
    slot->chosenRim = ui.Picture(t, "Chosen", Layout::Fill({-12.f, -12.f, -12.f, -12.f}), "Button_Rounded", UiFactory::kGold,
                                 Engine::ImageType::Sliced);
    const auto at = static_cast<std::size_t>(index);
    // Panel and index are captured by value, since the press comes long after this function has
    // returned. The index has to equal the slot's place in the panel's `slots`.
    slot->button = ui.Button(t, "Button", Layout::Fill(), BT::Rectangle, Mode::Free, "", "", [panel, at] { panel->Choose(at); });
    // The icons and the price are children of the button, so they lie on its face and move with
    // it.
    Engine::Transform* face = &slot->button->transform();
    slot->kartIcon = ui.Picture(face, "Kart", Layout::At({0.5f, 1.f}, {0.f, -18.f}, {180.f, 180.f}, {0.5f, 1.f}), "Kart_Red");
    slot->coinIcon = ui.Picture(face, "Coin", Layout::At({0.5f, 0.f}, {-62.f, 40.f}, {56.f, 56.f}), "Coin");
    slot->priceText = ui.Label(face, "Price", Layout::At({0.5f, 0.f}, {20.f, 12.f}, {200.f, 64.f}, {0.5f, 0.f}), "", TT::Body);
    slot->wornMark = ui.Picture(face, "Worn", Layout::At({1.f, 1.f}, {-8.f, -8.f}, {70.f, 70.f}, {1.f, 1.f}), "Check");
    return slot;
}
} // namespace

PanelGarage* MenuInterfaceBuilder::BuildGarage(const UiFactory& ui, Engine::Transform* menu) {
    auto* panel = ui.Panel<PanelGarage>(menu, "PanelGarage", Type::Punch, Type::None, 0.4f);
    Engine::Transform* root = &panel->transform();
    ui.Backdrop(root);
    Engine::Transform* box = &ui.Box(root, "Box", Layout::At({0.5f, 0.5f}, {0.f, 0.f}, {940.f, 1480.f}))->transform();
    ui.Label(box, "Title", Layout::At({0.5f, 1.f}, {0.f, -44.f}, {600.f, 150.f}, {0.5f, 1.f}), "Garage", TT::Title);
    ui.Picture(box, "CoinIcon", Layout::At({0.5f, 1.f}, {-70.f, -204.f}, {84.f, 84.f}, {0.5f, 1.f}), "Coin");
    // The left edge is the pivot and the text is left-aligned, so a growing number extends to the
    // right. The coin's right edge is at -28 and the text starts at -16, which keeps a gap of 12
    // units whatever the amount.
    panel->coinsText = ui.Label(box, "Coins", Layout::At({0.5f, 1.f}, {-16.f, -206.f}, {260.f, 80.f}, {0.f, 1.f}), "0", TT::Head,
                                Engine::TextAnchor::MiddleLeft);
    // Three rows need 2 x 305 + 285 = 895 of the 915 units. The grid ends 1235 below the top of
    // the 1480-unit box and the buy button begins at 1260, so a fourth row would run into the
    // button.
    Engine::Transform* grid =
        &ui.Node(box, "Grid", Layout::At({0.5f, 1.f}, {0.f, -320.f}, {840.f, 915.f}, {0.5f, 1.f}))->transform();
    // Appending in index order is what makes the index held by each button match its slot.
    for (int i = 0; i < kSlots; ++i) panel->slots.push_back(BuildSlot(ui, grid, i, panel));
    panel->actionButton = ui.Button(box, "Buy", Layout::At({0.5f, 0.f}, {0.f, 50.f}, {640.f, 170.f}, {0.5f, 0.f}), BT::Rectangle,
                                    Mode::Default, "Wearing", "Coin", [panel] { panel->BuyChosen(); });
    // Stays null when the button was made without a text widget, so code that writes the label has
    // to allow for that.
    panel->actionText = panel->actionButton->buttonText ? panel->actionButton->buttonText->TextLabel() : nullptr;
    // Anchor and pivot are both the top right corner, so the offset of 30 makes the button stick
    // out of the box by 30 units each way.
    ui.Button(box, "Close", Layout::At({1.f, 1.f}, {30.f, 30.f}, {130.f, 130.f}, {1.f, 1.f}), BT::Round, Mode::Cancel, "",
              "Cross", [panel] { panel->Hide(); });
    return panel;
}

} // namespace Scrumble::Game::UI
