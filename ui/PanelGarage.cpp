/*
 * Drives the skin shop from one piece of state, the chosen slot index. Setup pairs slot i with
 * skin i, and Show relies on that pairing when it uses the worn skin's index as the chosen slot.
 * Choosing, buying and coin changes all end in ReDraw, which reads ownership, prices and coins
 * afresh instead of tracking them. Setup has to run before the slots are drawn or chosen.
 */
#include "ui/PanelGarage.h"

#include <fmt/format.h>

#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/SkinSlot.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void PanelGarage::OnEnable() { EventsManager::OnGoldUpdated.Subscribe(this, &PanelGarage::CoinsChanged); }

void PanelGarage::OnDisable() { EventsManager::OnGoldUpdated.Unsubscribe(this, &PanelGarage::CoinsChanged); }

// The amount of the change is ignored because ReDraw reads the total from PlayerManager.
void PanelGarage::CoinsChanged(std::int32_t /*change*/) { ReDraw(); }

void PanelGarage::Setup() {
    const GameplayParams* params = GameInfoManager::instance ? &GameInfoManager::instance->gameplayParams : nullptr;
    const std::size_t skins = params ? params->playersSkins.size() : 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SkinSlot* slot = slots[i];
        if (!slot) continue;
        // A slot needs both a skin and an icon: with 5 skins and 4 icons, slots 0 to 3 show and
        // the others are switched off. Without params, skins is 0, so the first test fails before
        // params is touched.
        const bool listed = i < skins && i < params->playersIcons.size();
        slot->gameObject()->SetActive(listed);
        if (listed) slot->Setup(i, params->playersSkins[i], params->playersIcons[i]);
    }
}

void PanelGarage::Show(float delay) {
    PanelTransitions::Show(delay);
    // Opens on the skin the kart wears.
    const ProgressManager* progress = ProgressManager::instance;
    // The index is stored without a range check, which is why the later uses of _chosen test it
    // against the slot count.
    _chosen = progress ? progress->KartGarage().WornIndex() : 0;
    ReDraw();
}

void PanelGarage::Choose(std::size_t slot) {
    if (slot >= slots.size() || !slots[slot]) return;
    // The choice is kept even if wearing is refused; that is how a skin for sale becomes the one
    // the action button offers.
    _chosen = slot;
    if (ProgressManager* progress = ProgressManager::instance) progress->Wear(slots[slot]->Skin()); // refused unless owned
    ReDraw();
}

void PanelGarage::BuyChosen() {
    ProgressManager* progress = ProgressManager::instance;
    if (!progress || _chosen >= slots.size() || !slots[_chosen]) return;
    progress->Buy(slots[_chosen]->Skin()); // refused with too few coins: the button says so anyway
    ReDraw();
}

// Gives null when the index lies past the slots or the slot is missing, so callers must check the
// result.
UITools::FlexibleUIButton* PanelGarage::ChosenButton() const {
    return _chosen < slots.size() && slots[_chosen] ? slots[_chosen]->button : nullptr;
}

void PanelGarage::ReDraw() {
    const ProgressManager* progress = ProgressManager::instance;
    const std::int32_t coins = PlayerManager::instance ? PlayerManager::instance->Coins() : 0;
    if (coinsText) coinsText->text = std::to_string(coins);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SkinSlot* slot = slots[i];
        // Slots that Setup switched off were given no skin there, so they are passed over.
        if (!slot || !slot->gameObject()->ActiveSelf()) continue;
        const bool owned = progress && progress->KartGarage().Owns(slot->Skin());
        const bool worn = progress && progress->KartGarage().Worn() == slot->Skin();
        slot->ReDraw(owned, worn, i == _chosen, progress ? progress->PriceOf(slot->Skin()).value_or(0) : 0);
    }
    const SkinSlot* chosen = _chosen < slots.size() ? slots[_chosen] : nullptr;
    // An owned skin is not for sale, and neither is anything when the progress or the chosen slot
    // is missing. The price then stays 0 and the button cannot be pressed.
    const bool forSale = progress && chosen && !progress->KartGarage().Owns(chosen->Skin());
    const std::int32_t price = forSale ? progress->PriceOf(chosen->Skin()).value_or(0) : 0;
    if (actionButton) actionButton->interactable = forSale && coins >= price;
    if (actionText) {
        // At a price of 100, a player with 100 coins reads "Buy for 100" and can press, while one
        // with 99 reads "Costs 100" and cannot.
        actionText->text = !forSale        ? std::string("Wearing")
                           : coins >= price ? fmt::format("Buy for {}", price)
                                            : fmt::format("Costs {}", price);
    }
}

void PanelGarage::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    for (SkinSlot*& slot : slots) map.Remap(slot);
    map.Remap(coinsText, actionButton, actionText);
}

} // namespace Scrumble::Game::UI
