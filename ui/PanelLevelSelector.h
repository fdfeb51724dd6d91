#pragma once
// ---------------------------------------------------------------------------
// PanelLevelSelector: the list of playable levels; choosing one starts it at
// once, without a fade.
//
// Level 0 of the level list is the tutorial, so the playable levels are 1 to
// count - 1, shown a page at a time: the selectors of levelList are the
// slots of one page, and on page p selector i starts level
// p * slots + i + 1. Selectors beyond the last level are hidden. The page
// buttons and the page label show only when there is more than one page, so
// a new arena needs nothing but its file and its line in the level list.
// Each level is drawn open or locked with its best stars (LevelSelector),
// and the star label reads the stars earned over the stars there are
// ("7/24": three per playable level).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class LevelSelector;

class PanelLevelSelector : public Engine::Behaviour<PanelLevelSelector, PanelTransitions> {
public:
    Engine::Text* stars = nullptr;
    std::vector<LevelSelector*> levelList; // the slots of one page, in the order of the levels
    UITools::FlexibleUIButton* previousPage = nullptr;
    UITools::FlexibleUIButton* nextPage = nullptr;
    Engine::Text* pageText = nullptr; // "page / pages"

    // Gives each selector its level on the first page; called by the main menu's Setup.
    void Setup();
    void Show(float delay = 0.f) override;
    // Bound to the page buttons; they stop at the first and the last page.
    void NextPage();
    void PreviousPage();
    // Shows the page (clamped to the pages there are).
    void ShowPage(std::int32_t page);

    std::int32_t Page() const { return _page; }
    std::int32_t PageCount() const;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::int32_t _page = 0;
};

} // namespace Scrumble::Game::UI
