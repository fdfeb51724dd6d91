#pragma once
// ---------------------------------------------------------------------------
// SkinSlot: one kart skin of the garage — the kart's picture, what it costs
// or that it is owned, a tick on the one the player's kart wears, and a rim
// round the one chosen. Pressing it tells the garage; the garage decides.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class SkinSlot : public Engine::Behaviour<SkinSlot> {
public:
    UITools::FlexibleUIButton* button = nullptr;
    Engine::Image* kartIcon = nullptr;
    Engine::Text* priceText = nullptr; // the price, or "Owned"
    Engine::Image* coinIcon = nullptr; // beside a price
    Engine::Image* wornMark = nullptr;
    Engine::Image* chosenRim = nullptr;

    // The skin of the game's list this slot shows, with its icon's name.
    void Setup(std::size_t skinIndex, std::string skin, const std::string& icon);
    // Draws it as owned or for sale, worn or not, chosen or not.
    void ReDraw(bool owned, bool worn, bool chosen, std::int32_t price);

    std::size_t SkinIndex() const { return _skinIndex; }
    const std::string& Skin() const { return _skin; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::size_t _skinIndex = 0;
    std::string _skin;
};

} // namespace Scrumble::Game::UI
