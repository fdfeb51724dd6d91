/*
 * Lets the player move a focus between the buttons of the showing page and press the focused one
 * without a pointer. On the Interface tick AnswerKeys finds the page, repairs the focus if needed
 * and carries out one action; on the Focus tick PlaceHighlight lays the rim behind the focused
 * button. Both work on the remembered page and button, and a change of page sends the focus to
 * that page's main action.
 */
#include "ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelTransitions.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

namespace {
constexpr float kRim = 14.f; // canvas units the highlight stands out round the button

glm::vec2 Centre(const UITools::FlexibleUIButton* button) {
    const auto* rect = button->GetComponent<Engine::RectTransform>();
    return rect ? rect->GetWorldRect().Center() : glm::vec2(0.f);
}

bool Fired(Engine::InterfaceAction action) { return Engine::Input::GetActionDown(action); }
} // namespace

// A null button counts as not usable, so Press does nothing when there is no focus.
bool FocusNavigator::Usable(const UITools::FlexibleUIButton* button) {
    return button && button->interactable && button->IsActiveAndEnabled();
}

// The order of the list is a priority: when several panels are showing, the first one takes the
// keys.
PanelTransitions* FocusNavigator::FindPage() const {
    for (const Page& page : pages) {
        if (page.panel && page.panel->isShowing && page.panel->gameObject()->ActiveInHierarchy()) return page.panel;
    }
    return nullptr;
}

std::vector<UITools::FlexibleUIButton*> FocusNavigator::Focusables() const {
    std::vector<UITools::FlexibleUIButton*> out;
    if (!_page) return out;
    for (UITools::FlexibleUIButton* button : _page->gameObject()->GetComponentsInChildren<UITools::FlexibleUIButton>()) {
        if (Usable(button)) out.push_back(button);
    }
    return out;
}

void FocusNavigator::Focus(UITools::FlexibleUIButton* button) { _focused = button; }

void FocusNavigator::FocusMainAction() {
    // Cleared first, so a button of the previous page is not kept when this page offers nothing to
    // focus.
    _focused = nullptr;
    for (const Page& page : pages) {
        if (page.panel != _page) continue;
        UITools::FlexibleUIButton* main = page.mainAction ? page.mainAction() : nullptr;
        // A main action still popping in (not yet pressable) is focused all the same: it is where
        // the player will press.
        if (main && main->IsActiveAndEnabled()) _focused = main;
    }
    if (!_focused) {
        const auto all = Focusables();
        if (!all.empty()) _focused = all.front();
    }
}

// Takes the button with the lowest score in the given direction. Going right from (0, 0), a button
// at (100, 0) scores 100, while one at (60, 30) scores 60 + 2 * 30 = 120, so the first wins
// although the second is nearer. With no candidate the focus stays where it is.
void FocusNavigator::Move(glm::vec2 direction) {
    if (!_focused) return;
    const glm::vec2 from = Centre(_focused);
    UITools::FlexibleUIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UITools::FlexibleUIButton* button : Focusables()) {
        if (button == _focused) continue;
        const glm::vec2 d = Centre(button) - from;
        const float along = glm::dot(d, direction);
        // Also drops buttons behind or level with the focused one, whose distance along the
        // direction is zero or negative.
        if (along <= 1.f) continue; // not that way
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Straight ahead counts more than off to the side, so a column or a row is followed.
        const float score = along + 2.f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best) _focused = best;
}

void FocusNavigator::Step(int offset) {
    const auto all = Focusables();
    if (all.empty()) return;
    const auto it = std::find(all.begin(), all.end(), _focused);
    const auto count = static_cast<int>(all.size());
    // With the focus not in the list, a step forward starts from -1 and lands on the first button,
    // and a step back starts from 0 and wraps to the last.
    const int index = it == all.end() ? (offset > 0 ? -1 : 0) : static_cast<int>(it - all.begin());
    // The remainder of a negative number is negative in C++, hence the added count: with 4
    // buttons, 0 - 1 gives -1, then 3.
    _focused = all[static_cast<std::size_t>(((index + offset) % count + count) % count)];
}

void FocusNavigator::Press() {
    // Checked again here because the focus may rest on a button that is active but not yet
    // interactable.
    if (Usable(_focused)) _focused->OnClickEvent().Invoke();
}

void FocusNavigator::OnEnable() {
    GameTick::Register(TickPhase::Interface, this, &FocusNavigator::AnswerKeys);
    GameTick::Register(TickPhase::Focus, this, &FocusNavigator::PlaceHighlight);
}

void FocusNavigator::OnDisable() {
    GameTick::Unregister(TickPhase::Interface, this, &FocusNavigator::AnswerKeys);
    GameTick::Unregister(TickPhase::Focus, this, &FocusNavigator::PlaceHighlight);
}

void FocusNavigator::AnswerKeys() {
    PanelTransitions* page = FindPage();
    // Comparing with the remembered page resets the focus once per change, so the player's own
    // choice survives the ticks in between.
    if (page != _page) {
        _page = page;
        FocusMainAction();
    }
    if (!_page) return;
    if (_focused && !_focused->IsActiveAndEnabled()) FocusMainAction(); // its button went away
    if (!_focused) FocusMainAction();

    using Engine::InterfaceAction;
    // The chain handles at most one action per tick; if several fire together, the earliest in
    // this order wins.
    if (Fired(InterfaceAction::Up)) Move({0.f, 1.f});
    else if (Fired(InterfaceAction::Down)) Move({0.f, -1.f});
    else if (Fired(InterfaceAction::Left)) Move({-1.f, 0.f});
    else if (Fired(InterfaceAction::Right)) Move({1.f, 0.f});
    else if (Fired(InterfaceAction::Next)) Step(1);
    else if (Fired(InterfaceAction::Previous)) Step(-1);
    else if (Fired(InterfaceAction::Press)) {
        // What pressed here is not also a power-up for the kart of the match this may resume.
        Engine::Input::SwallowPress();
        Press();
    }
}

void FocusNavigator::PlaceHighlight() {
    if (!highlight) return;
    Engine::GameObject* rim = highlight->gameObject();
    const bool shown = _page && _focused && _focused->IsActiveAndEnabled();
    if (rim->ActiveSelf() != shown) rim->SetActive(shown);
    if (!shown) return;
    auto* rect = rim->GetComponent<Engine::RectTransform>();
    const auto* target = _focused->GetComponent<Engine::RectTransform>();
    if (!rect || !target) return;
    // Laid just behind the button, in its parent, so it takes the button's place, scale and pops.
    Engine::Transform* parent = _focused->transform().Parent();
    if (rim->transform().Parent() != parent) rim->transform().SetParent(parent, false);
    // Read after the reparenting above, which can change the order of the siblings.
    const int index = _focused->transform().GetSiblingIndex();
    if (rim->transform().GetSiblingIndex() != index - 1) {
        // Moving the rim shifts the siblings it passes. With the rim at 0 and the button at 3,
        // taking the rim out drops the button to 2, so the rim goes to 2 and the button ends at 3.
        // With the rim at 5 and the button at 2, the rim takes 2 and pushes the button to 3.
        rim->transform().SetSiblingIndex(index > rim->transform().GetSiblingIndex() ? index - 1 : index);
    }
    rect->anchorMin = target->anchorMin;
    rect->anchorMax = target->anchorMax;
    rect->pivot = target->pivot;
    rect->anchoredPosition = target->anchoredPosition;
    // The rim adds 14 units on each side, so a 200 by 80 button gets a 228 by 108 highlight.
    rect->sizeDelta = target->sizeDelta + glm::vec2(2.f * kRim);
    rim->transform().SetLocalScale(_focused->transform().LocalScale());
    // The extra size grows away from the pivot. With the pivot at 0 and a scale of 1, all 28 units
    // would fall on one side; shifting by -0.5 * 28 = -14 splits them evenly. A centred pivot
    // needs no shift.
    rect->anchoredPosition += (rect->pivot - glm::vec2(0.5f)) * glm::vec2(2.f * kRim) ; // keep the rim centred
}

void FocusNavigator::RemapReferences(const Engine::CloneMap& map) {
    for (Page& page : pages) map.Remap(page.panel);
    map.Remap(highlight);
}

} // namespace Scrumble::Game::UI
