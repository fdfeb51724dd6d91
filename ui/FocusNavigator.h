#pragma once
// ---------------------------------------------------------------------------
// FocusNavigator: every screen without a pointer — a focus that moves
// between the buttons and switches of the page on top, and keys that press.
//
// The pages are listed from the topmost down (pause, settings, level
// selector, game over, result, main menu); the current page is the first
// one shown. When the current page changes, the focus goes to that page's
// main action (play, resume, the first level, the first switch), or to its
// first button when the main action cannot be pressed. Focusable are the
// active, interactable buttons under the page, in the order they were built.
// It follows the engine's interface actions (Engine::InterfaceActions), so
// keys and game controllers move it alike:
//   arrows, D-pad, left stick   move to the nearest button that way on
//                               screen; held, they repeat
//   Tab                         the next button in order (with Shift, the
//                               previous), round
//   Return, Space, pad A        press the focused button (its click, as a
//                               tap would); the press is swallowed, so the
//                               kart of a match it resumes does not use its
//                               power-up on the same press
// Backing out (Escape, the back key, pad B) and the pause (pad Start) are
// left to the panels, which close their sub-pages and toggle the pause.
// During a match no page is shown, so keys and pad steer the kart and
// nothing here answers them.
//
// The focused button carries a clear highlight: a gold rim laid just behind
// it, a little larger, which follows it while it moves or pops.
// ---------------------------------------------------------------------------
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelTransitions;

class FocusNavigator : public Engine::Behaviour<FocusNavigator> {
public:
    struct Page {
        PanelTransitions* panel = nullptr;
        // The button the focus starts on; a function, since some pages change their buttons.
        std::function<UITools::FlexibleUIButton*()> mainAction;
    };

    std::vector<Page> pages;           // topmost first
    Engine::Image* highlight = nullptr; // the rim shown round the focused button

    UITools::FlexibleUIButton* Focused() const { return _focused; }
    // The shown page the focus is on, or null (a match, no page shown).
    PanelTransitions* CurrentPage() const { return _page; }
    // The focusable buttons of the current page, in order.
    std::vector<UITools::FlexibleUIButton*> Focusables() const;

    void Focus(UITools::FlexibleUIButton* button);
    // Moves the focus to the nearest button in `direction` (screen axes, y up); stays without one.
    void Move(glm::vec2 direction);
    // The next (+1) or previous (-1) button in order, wrapping round.
    void Step(int offset);
    // Presses the focused button.
    void Press();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    PanelTransitions* FindPage() const;
    static bool Usable(const UITools::FlexibleUIButton* button);
    void FocusMainAction();
    // Follows the page on top and moves or presses on the frame's keys (the tick list's interface phase).
    void AnswerKeys();
    // Lays the rim round the focused button where its tweens left it (the tick list's focus phase).
    void PlaceHighlight();

    PanelTransitions* _page = nullptr;
    UITools::FlexibleUIButton* _focused = nullptr;
};

} // namespace Scrumble::Game::UI
