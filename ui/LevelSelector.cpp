/*
 * Turns one level number plus the player's progress into the look of a button and decides whether
 * a press counts. Setup stores the number, ReDraw works out open or locked from it and keeps the
 * answer, and SelectLevel relies on that stored answer. So Setup comes first, and ReDraw must
 * follow it and any later change of progress.
 */
#include "ui/LevelSelector.h"

#include <string>

#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

namespace {
const Engine::Sprite* UiSprite(const char* name) {
    return AtlasManager::instance ? AtlasManager::instance->GetSprite(Structs::AtlasType::UI, name) : nullptr;
}
} // namespace

void LevelSelector::Setup(std::int32_t level) {
    _level = level;
    if (levelText) levelText->text = std::to_string(level);
}

void LevelSelector::ReDraw() {
    const ProgressManager* progress = ProgressManager::instance;
    _open = !progress || progress->IsOpen(_level);
    // A locked level counts as zero stars without its record being read.
    const std::int32_t earned = progress && _open ? progress->Records().Of(_level).stars : 0;

    Engine::SetObjectActive(lockIcon, !_open);
    Engine::SetObjectActive(lockedBack, !_open);
    Engine::SetObjectActive(levelText, _open);
    // The open background is often the button's own picture: switched as a picture, so that
    // switching it off does not take the button and the lock on it along.
    if (unlockedBack) unlockedBack->SetEnabled(_open);
    if (levelButton) levelButton->interactable = _open;
    const Engine::Sprite* lit = UiSprite("StarMain");
    const Engine::Sprite* empty = UiSprite("Star_Empty");
    for (std::size_t i = 0; i < starList.size(); ++i) {
        Engine::Image* image = starList[i];
        if (!image) continue;
        image->gameObject()->SetActive(_open);
        // With 2 stars earned and three pictures, indexes 0 and 1 are lit and index 2 is empty.
        image->sprite = static_cast<std::int32_t>(i) < earned ? lit : empty;
    }
}

void LevelSelector::SelectLevel() {
    if (_open) IMatchFlow::RequestStartGameAtLevel(_level);
}

void LevelSelector::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(levelText, lockIcon, unlockedBack, lockedBack, levelButton);
    // Taken by reference so that the remapped pointer is written back into the list.
    for (Engine::Image*& image : starList) map.Remap(image);
}

} // namespace Scrumble::Game::UI
