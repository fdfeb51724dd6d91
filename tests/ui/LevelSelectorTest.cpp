// The level selector: which selectors show which levels, the stars earned over the stars there
// are, open and locked levels drawn from the progress, and a press that starts an open level at once.
#include "tests/ui/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "core/ProgressManager.h"
#include "ui/LevelSelector.h"
#include "ui/PanelFade.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {
namespace {

// Checks the level selector in two set-ups: a bare panel wired by hand in MakePanel, for what
// Setup and Show draw, and the full interface from Build, for taps and paging. The first entry of
// the level list is the tutorial, so on the first page slot i shows level i + 1, and a list of n
// entries offers n - 1 levels. Tests set the level count and the recorded wins first and show the
// panel afterwards. Started levels are read from flow.calls.
class LevelSelectorTest : public UiFixture {
protected:
    // A selector panel of `count` selectors, each with its number, lock, backs, button and stars.
    PanelLevelSelector* MakePanel(int count) {
        Engine::GameObject* go = Engine::GameObject::Create("Selector");
        // Only the fade group, the star total and the slots are wired; the page buttons and the
        // page text are not set, so these panels are used without paging.
        auto* panel = go->AddComponent<PanelLevelSelector>();
        panel->panel = go->AddComponent<Engine::CanvasGroup>();
        panel->stars = Child(go, "Stars")->AddComponent<Engine::Text>();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* s = Child(go, "Level");
            auto* selector = s->AddComponent<LevelSelector>();
            selector->levelText = Child(s, "Text")->AddComponent<Engine::Text>();
            selector->lockIcon = Child(s, "Lock")->AddComponent<Engine::Image>();
            selector->lockedBack = Child(s, "Locked")->AddComponent<Engine::Image>();
            selector->unlockedBack = Child(s, "Open")->AddComponent<Engine::Image>();
            // The widgets of an open level start switched off and the button starts disabled, so a
            // test that finds them on knows that the panel did it.
            selector->unlockedBack->gameObject()->SetActive(false);
            selector->levelText->gameObject()->SetActive(false);
            selector->levelButton = Child(s, "Button")->AddComponent<UITools::FlexibleUIButton>();
            selector->levelButton->interactable = false;
            for (int k = 0; k < 3; ++k) {
                selector->starList.push_back(Child(s, "Star")->AddComponent<Engine::Image>());
                selector->starList.back()->gameObject()->SetActive(false);
            }
            // The order of insertion is the slot order, which decides the level each selector
            // takes.
            panel->levelList.push_back(selector);
        }
        return panel;
    }
    static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
        return Engine::GameObject::Create(name, &parent->transform());
    }
    // Cuts the list from the end or appends default entries. It has to run before the panel is set
    // up.
    void SetLevelCount(std::size_t n) { info->levelProgression.levels.resize(n); }
};

TEST_F(LevelSelectorTest, SelectorsTakeLevelsOneUpwardsThoseBeyondTheListHideAndTheStarsCountThreePerLevel) {
    struct Case {
        std::size_t levels;
        int shown;
        const char* stars;
    };
    // Five entries are the tutorial and four levels, so 4 * 3 = 12 stars; one entry leaves no
    // level at all. Nine entries give eight levels for six slots: all six show, yet the total
    // still counts all eight, 24 stars.
    const Case cases[] = {{5, 4, "0/12"}, {1, 0, "0/0"}, {9, 6, "0/24"}};
    for (const Case& c : cases) {
        SetLevelCount(c.levels);
        // A new panel for each case, so slots hidden by one case cannot influence the next.
        PanelLevelSelector* panel = MakePanel(6);
        panel->Setup();
        panel->Show();
        EXPECT_EQ(panel->stars->text, c.stars) << c.levels;
        for (int i = 0; i < 6; ++i) {
            LevelSelector* s = panel->levelList[static_cast<std::size_t>(i)];
            EXPECT_EQ(s->gameObject()->ActiveSelf(), i < c.shown) << c.levels << " levels, selector " << i;
            if (i < c.shown) {
                EXPECT_EQ(s->Level(), i + 1);
                EXPECT_EQ(s->levelText->text, std::to_string(i + 1));
            }
        }
    }
}

TEST_F(LevelSelectorTest, OpenLevelsShowTheirBestStarsAndLockedOnesTheLock) {
    // Nothing calls Build in this test, so the atlas and the progress that the panel reads have to
    // be created here.
    Engine::GameObject::Create("Atlas")->AddComponent<AtlasManager>();
    auto* progress = Engine::GameObject::Create("Progress")->AddComponent<ProgressManager>();
    profile->tutorialCompleted = true;
    RecordWin(*progress, 1, 3, 0.9f); // three stars
    RecordWin(*progress, 2, 0, 0.1f); // one star; level 3 is open, not yet won
    PanelLevelSelector* panel = MakePanel(5);
    panel->Setup();
    panel->Show();
    const Engine::Sprite* lit = AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "StarMain");
    const Engine::Sprite* empty = AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "Star_Empty");
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(empty, nullptr);
    // Holds the open levels only. The test for open further down comes before stars[i] is read,
    // which keeps the index below 3 although the loop runs to 5.
    const int stars[] = {3, 1, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelSelector* s = panel->levelList[static_cast<std::size_t>(i)];
        const bool open = i < 3;
        EXPECT_EQ(s->IsOpen(), open);
        EXPECT_EQ(s->lockIcon->gameObject()->ActiveSelf(), !open);
        EXPECT_EQ(s->lockedBack->gameObject()->ActiveSelf(), !open);
        EXPECT_EQ(s->levelText->gameObject()->ActiveSelf(), open);
        EXPECT_EQ(s->unlockedBack->Enabled(), open);
        EXPECT_EQ(s->levelButton->interactable, open);
        for (std::size_t k = 0; k < s->starList.size(); ++k) {
            EXPECT_EQ(s->starList[k]->gameObject()->ActiveSelf(), open) << "star " << k;
            // Level 2 has one star, so its star 0 is lit and stars 1 and 2 show the empty sprite.
            if (open) EXPECT_EQ(s->starList[k]->sprite, static_cast<int>(k) < stars[i] ? lit : empty) << "star " << k;
        }
    }
    // The total comes from the whole level list less the tutorial, not from the five slots made
    // here; the 4 earned are 3 + 1.
    const int possible = 3 * (static_cast<int>(info->levelProgression.levels.size()) - 1);
    EXPECT_EQ(panel->stars->text, "4/" + std::to_string(possible));
    // A locked level starts nothing, even when its click comes through.
    panel->levelList[3]->SelectLevel();
    EXPECT_TRUE(flow.calls.empty());
    // Level 3 has no win of its own; the win on level 2 is enough to open it.
    panel->levelList[2]->SelectLevel();
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGameAtLevel 3"});
}

TEST_F(LevelSelectorTest, PressingALevelStartsItAtOnceWithoutAFade) {
    Build();
    Run(0.5);
    ui.menu->PlayDevButton();
    Run(0.5);
    Tap(ui.levelSelector->levelList[2]->levelButton);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGameAtLevel 3"});
    // Looked at directly after the tap and again half a second later, so neither an immediate nor
    // a delayed fade goes unnoticed.
    EXPECT_FLOAT_EQ(ui.fade->backImage->color.a, 0.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(ui.fade->backImage->color.a, 0.f);
}

TEST_F(LevelSelectorTest, MoreLevelsThanSlotsArePagedAndEveryLevelCanBeStarted) {
    SetLevelCount(12); // the tutorial and eleven arenas: two pages of nine slots
    Build();
    Run(0.5);
    ui.menu->PlayDevButton();
    Run(0.5);
    PanelLevelSelector* panel = ui.levelSelector;
    EXPECT_EQ(panel->PageCount(), 2);
    EXPECT_TRUE(Active(panel->nextPage));
    // On the first page the back button is disabled, and likewise the forward button on the last
    // page.
    EXPECT_FALSE(panel->previousPage->interactable);
    EXPECT_EQ(panel->pageText->text, "1 / 2");
    // Counts all eleven levels, 11 * 3 = 33, and not just the nine on this page.
    EXPECT_EQ(panel->stars->text, "0/33");
    EXPECT_EQ(panel->levelList.back()->Level(), 9);

    Tap(panel->nextPage);
    Run(0.3);
    EXPECT_EQ(panel->Page(), 1);
    EXPECT_EQ(panel->pageText->text, "2 / 2");
    EXPECT_FALSE(panel->nextPage->interactable);
    for (std::size_t i = 0; i < panel->levelList.size(); ++i) {
        // The second page holds what is left after nine, levels 10 and 11, so only slots 0 and 1
        // stay active.
        EXPECT_EQ(Active(panel->levelList[i]), i < 2) << i;
    }
    EXPECT_TRUE(panel->levelList[1]->levelButton->interactable); // drawn open like the first page's
    // Page 1, slot 1 is level 1 * 9 + 1 + 1 = 11, so the start must count the page in and not just
    // the slot.
    Tap(panel->levelList[1]->levelButton);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGameAtLevel 11"});

    panel->PreviousPage();
    EXPECT_EQ(panel->levelList[0]->Level(), 1);
    // The last slot was switched off on the second page and has to come back with the first.
    EXPECT_TRUE(Active(panel->levelList[8]));
}

TEST_F(LevelSelectorTest, ThePageButtonsShowOnlyWhenTheLevelsNeedMoreThanOnePage) {
    // Nine and ten entries are eight and nine levels, which both fit the nine slots, so both
    // passes expect the paging hidden. The condition levels > 10 first holds at eleven entries.
    for (std::size_t levels : {std::size_t{9}, std::size_t{10}}) {
        SetLevelCount(levels);
        Build();
        ui.levelSelector->Show();
        EXPECT_EQ(Active(ui.levelSelector->nextPage), levels > 10) << levels;
        EXPECT_FALSE(Active(ui.levelSelector->pageText)) << levels;
    }
}

} // namespace
} // namespace UiTesting
