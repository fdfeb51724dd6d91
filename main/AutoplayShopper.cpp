/*
 * Works out the next garage press afresh on each call from the managers and the panel, remembering
 * nothing in between, so it follows any change in coins or ownership.
 */
#include "main/AutoplayShopper.h"

#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "main/AutoplayScreens.h"
#include "ui/PanelGarage.h"
#include "ui/SkinSlot.h"
#include "engine/GameObject.h"

namespace Scrumble {

std::optional<std::size_t> AutoplayShopper::SkinToBuy() {
    const auto* progress = Game::ProgressManager::instance;
    const auto* info = Game::GameInfoManager::instance;
    const auto* profile = Game::PlayerManager::instance;
    if (!progress || !info || !profile) return std::nullopt;
    const auto& skins = info->gameplayParams.playersSkins;
    std::optional<std::size_t> cheapest;
    std::int32_t best = 0;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (progress->KartGarage().Owns(skins[i])) continue;
        // A skin without a price counts as one coin too dear, so the next test skips it.
        const std::int32_t price = progress->PriceOf(skins[i]).value_or(profile->Coins() + 1);
        // With 100 coins and prices 120, 50, 50, index 1 wins: the later 50 is not strictly
        // cheaper.
        if (price > profile->Coins() || (cheapest && price >= best)) continue;
        cheapest = i;
        best = price;
    }
    return cheapest;
}

const UITools::FlexibleUIButton* AutoplayShopper::NextPress(const Game::UI::PanelGarage& garage) {
    const std::optional<std::size_t> skin = SkinToBuy();
    // Slots share the skins' indices; a skin with no slot also leads to the close button.
    if (!skin || *skin >= garage.slots.size() || !garage.slots[*skin])
        return AutoplayScreens::FindButton(*garage.gameObject(), "Close");
    if (garage.Chosen() != *skin) return garage.slots[*skin]->button;
    return garage.actionButton;
}

} // namespace Scrumble
