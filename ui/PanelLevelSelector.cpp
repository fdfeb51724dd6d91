/*
 * Spreads the levels of the progression over a fixed list of selectors in Setup and redraws those
 * in use at every Show. Both count the levels through the same helper and skip entry 0, so they
 * must keep the same bound.
 */
#include "ui/PanelLevelSelector.h"

#include <string>

#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/LevelSelector.h"

namespace Scrumble::Game::UI {

namespace {
std::size_t LevelCount() {
    // With no manager the count is 0, which makes Setup hide the whole list.
    return GameInfoManager::instance ? GameInfoManager::instance->levelProgression.levels.size() : 0;
}
} // namespace

void PanelLevelSelector::Setup() {
    const std::size_t n = LevelCount();
    for (std::size_t i = 0; i < levelList.size(); ++i) {
        LevelSelector* selector = levelList[i];
        if (!selector) continue;
        // With 4 levels, i = 0, 1 and 2 get levels 1 to 3 and i = 3 is hidden. Writing i < n - 1
        // instead would wrap around when n is 0.
        if (i + 1 < n) selector->Setup(static_cast<std::int32_t>(i + 1));
        else selector->gameObject()->SetActive(false);
    }
}

void PanelLevelSelector::Show(float delay) {
    const std::size_t n = LevelCount();
    for (std::size_t i = 1; i <= levelList.size(); ++i) {
        if (i < n && levelList[i - 1]) levelList[i - 1]->ReDraw();
    }
    // 4 levels give 3 * 4 - 3 = 9; the test on n keeps an empty progression at 0 instead of -3.
    const long total = n > 0 ? 3 * static_cast<long>(n) - 3 : 0;
    if (stars) stars->text = "/" + std::to_string(total);
    PanelTransitions::Show(delay);
}

void PanelLevelSelector::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(stars);
    for (LevelSelector*& selector : levelList) map.Remap(selector);
}

} // namespace Scrumble::Game::UI
