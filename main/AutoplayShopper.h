#pragma once
// ---------------------------------------------------------------------------
// AutoplayShopper: how the autoplayer spends its coins — as a player saving
// up would, on the cheapest kart skin it does not own yet, as soon as its
// coins reach the price (the first of the game's list among equals), and it
// wears what it bought. What to press in the garage to get there: the
// skin's slot until it is chosen, then the buy button, and the close button
// once nothing more can be bought.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <optional>

namespace UITools {
class FlexibleUIButton;
}

namespace Scrumble::Game::UI {
class PanelGarage;
}

namespace Scrumble {

class AutoplayShopper {
public:
    AutoplayShopper() = delete;
    // The skin (index in the game's list) to buy now, if the coins reach one.
    static std::optional<std::size_t> SkinToBuy();
    // The garage's next button on the way to buying it, or its close button.
    static const UITools::FlexibleUIButton* NextPress(const Game::UI::PanelGarage& garage);
};

} // namespace Scrumble
