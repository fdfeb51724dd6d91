#pragma once
// ---------------------------------------------------------------------------
// PanelGarage: where the player picks the skin of the kart — every skin of
// the game, the first owned from the start, the others for coins.
//
// Pressing an owned skin puts it on at once. Pressing one for sale chooses
// it, and the action button under the grid offers it for its price; the
// button cannot be pressed while the coins fall short and says how many it
// costs. A purchase puts the skin on. The coin label and the slots follow
// the profile's coins (OnGoldUpdated) while the garage is open. Opened from
// the main menu; Escape, the back key or pad B close it like the other
// pages of the menu.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class SkinSlot;

class PanelGarage : public Engine::Behaviour<PanelGarage, PanelTransitions> {
public:
    std::vector<SkinSlot*> slots;                    // one per skin of the game, in its order
    Engine::Text* coinsText = nullptr;
    UITools::FlexibleUIButton* actionButton = nullptr; // buys the chosen skin
    Engine::Text* actionText = nullptr;

    // Gives each slot its skin; called by the main menu's Setup.
    void Setup();
    void Show(float delay = 0.f) override;
    // Bound to each slot: wears an owned skin, chooses one for sale.
    void Choose(std::size_t slot);
    // Bound to the action button: buys the chosen skin.
    void BuyChosen();
    void ReDraw();

    std::size_t Chosen() const { return _chosen; }
    // The chosen slot's button, where the focus starts.
    UITools::FlexibleUIButton* ChosenButton() const;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void CoinsChanged(std::int32_t change);

    std::size_t _chosen = 0;
};

} // namespace Scrumble::Game::UI
