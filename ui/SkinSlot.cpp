/*
 * Fills one garage slot in two steps: Setup fixes which skin it stands for and its picture, and
 * ReDraw can then be repeated whenever ownership, wearing or choice changes. The slot keeps only
 * the index and name; the other states are passed in each time.
 */
#include "ui/SkinSlot.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void SkinSlot::Setup(std::size_t skinIndex, std::string skin, const std::string& icon) {
    _skinIndex = skinIndex;
    _skin = std::move(skin);
    // Without an AtlasManager the picture keeps the sprite it had.
    if (kartIcon && AtlasManager::instance) kartIcon->sprite = AtlasManager::instance->GetIcon(icon);
}

void SkinSlot::ReDraw(bool owned, bool worn, bool chosen, std::int32_t price) {
    // The price is ignored for an owned skin, and the coin beside it is switched off to match.
    if (priceText) priceText->text = owned ? "Owned" : std::to_string(price);
    Engine::SetObjectActive(coinIcon, !owned);
    Engine::SetObjectActive(wornMark, worn);
    Engine::SetObjectActive(chosenRim, chosen);
    // A skin for sale shows its kart a little faded, so the owned ones stand out.
    if (kartIcon) kartIcon->color = owned ? glm::vec4(1.f) : glm::vec4(1.f, 1.f, 1.f, 0.7f);
}

void SkinSlot::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(button, kartIcon, priceText, coinIcon, wornMark, chosenRim);
}

} // namespace Scrumble::Game::UI
