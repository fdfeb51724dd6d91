#include "ui/LevelSelector.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void LevelSelector::Setup(std::int32_t level) {
    _level = level;
    if (levelText) levelText->text = std::to_string(level);
}

void LevelSelector::ReDraw() {
    Engine::SetObjectActive(lockIcon, false);
    Engine::SetObjectActive(lockedBack, false);
    Engine::SetObjectActive(levelText, true);
    Engine::SetObjectActive(unlockedBack, true);
    if (levelButton) levelButton->interactable = true;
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
    map.Remap(levelText, lockIcon, unlockedBack, lockedBack, levelButton);
    for (Engine::Image*& image : starList) map.Remap(image);
}

} // namespace Scrumble::Game::UI
