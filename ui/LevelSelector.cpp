/*
 * Draws one level button and passes its press to the match flow. Setup stores the number that
 * SelectLevel sends later, so it has to run before a press; until then the level is 0.
 */
#include "ui/LevelSelector.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

namespace {
// Switches the component's whole object; a reference left null is skipped.
template <class T>
void SetActive(T* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}
} // namespace

void LevelSelector::Setup(std::int32_t level) {
    _level = level;
    if (levelText) levelText->text = std::to_string(level);
}

void LevelSelector::ReDraw() {
    SetActive(lockIcon, false);
    SetActive(lockedBack, false);
    SetActive(levelText, true);
    SetActive(unlockedBack, true);
    if (levelButton) levelButton->interactable = true;
    // Without an atlas manager the stars are still switched on, but with a null sprite.
    const Engine::Sprite* star =
        AtlasManager::instance ? AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "StarMain") : nullptr;
    for (Engine::Image* image : starList) {
        if (!image) continue;
        image->gameObject()->SetActive(true);
        image->sprite = star;
    }
}

void LevelSelector::SelectLevel() { IMatchFlow::RequestStartGameAtLevel(_level); }

void LevelSelector::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(levelText);
    map.Remap(lockIcon);
    map.Remap(unlockedBack);
    map.Remap(lockedBack);
    map.Remap(levelButton);
    // The loop variable is a reference to the pointer, so Remap changes the list itself and not a
    // copy.
    for (Engine::Image*& image : starList) map.Remap(image);
}

} // namespace Scrumble::Game::UI
