/*
 * Maps a fixed set of selector slots onto a level list of any length, one page at a time. ShowPage
 * does the work: it clamps the page, gives each slot its level and updates the page controls.
 * Setup, Show and the page buttons all go through it, so _page is brought into range in one place.
 * Page and level counts are worked out anew from the level list on each call.
 */
#include "ui/PanelLevelSelector.h"

#include <algorithm>
#include <string>

#include "core/GameInfoManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/LevelSelector.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

namespace {
// Playable levels: the list without the tutorial's slot.
std::int32_t PlayableLevels() {
    const std::size_t n = GameInfoManager::instance ? GameInfoManager::instance->levelProgression.levels.size() : 0;
    // An empty list gives 0 rather than -1.
    return n > 0 ? static_cast<std::int32_t>(n) - 1 : 0;
}

} // namespace

std::int32_t PanelLevelSelector::PageCount() const {
    const auto slots = static_cast<std::int32_t>(levelList.size());
    if (slots == 0) return 1;
    // Rounds up so that a part-filled page counts: 8 levels on 6 slots give (8 + 5) / 6 = 2 pages.
    // The minimum of 1 also keeps the upper bound of the clamp in ShowPage from falling below 0.
    return std::max<std::int32_t>(1, (PlayableLevels() + slots - 1) / slots);
}

void PanelLevelSelector::Setup() { ShowPage(0); }

void PanelLevelSelector::ShowPage(std::int32_t page) {
    _page = std::clamp<std::int32_t>(page, 0, PageCount() - 1);
    const std::int32_t levels = PlayableLevels();
    const auto slots = static_cast<std::int32_t>(levelList.size());
    for (std::int32_t i = 0; i < slots; ++i) {
        LevelSelector* selector = levelList[static_cast<std::size_t>(i)];
        if (!selector) continue;
        // Pages count from 0 and levels from 1. With 6 slots, slot 1 on page 1 starts level 6 + 1
        // + 1 = 8; if that is the last level, slot 2 would be level 9 and is hidden.
        const std::int32_t level = _page * slots + i + 1;
        const bool listed = level <= levels;
        selector->gameObject()->SetActive(listed);
        if (!listed) continue;
        selector->Setup(level);
        // While the panel is not showing, slots only receive their level; Show calls ShowPage
        // again on opening.
        if (isShowing) selector->ReDraw();
    }
    const bool paged = PageCount() > 1;
    Engine::SetObjectActive(previousPage, paged);
    Engine::SetObjectActive(nextPage, paged);
    Engine::SetObjectActive(pageText, paged);
    if (previousPage) previousPage->interactable = _page > 0;
    // Of two pages, page 0 allows next because 1 < 2, and page 1 does not because 2 < 2 fails.
    if (nextPage) nextPage->interactable = _page + 1 < PageCount();
    if (pageText) pageText->text = std::to_string(_page + 1) + " / " + std::to_string(PageCount());
}

// Stepping past either end is harmless, since ShowPage clamps the number.
void PanelLevelSelector::NextPage() { ShowPage(_page + 1); }

void PanelLevelSelector::PreviousPage() { ShowPage(_page - 1); }

void PanelLevelSelector::Show(float delay) {
    PanelTransitions::Show(delay);
    ShowPage(_page); // the list or the progress may have changed since the last time
    const ProgressManager* progress = ProgressManager::instance;
    // Without a ProgressManager the label reads 0 earned stars, still over the full possible
    // total.
    const long earned = progress ? progress->TotalStars() : 0;
    const long possible = static_cast<long>(ProgressionParams::kStarsPerLevel) * PlayableLevels();
    if (stars) stars->text = std::to_string(earned) + "/" + std::to_string(possible);
}

void PanelLevelSelector::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(stars);
    for (LevelSelector*& selector : levelList) map.Remap(selector);
    map.Remap(previousPage, nextPage, pageText);
}

} // namespace Scrumble::Game::UI
