#pragma once
// ---------------------------------------------------------------------------
// LevelSelector: one button of the level selector, drawn from the player's
// progress (ProgressManager). An open level shows its number on the open
// background and its best stars lit, the others empty; a locked level shows
// the lock on the locked background, no stars, and cannot be pressed.
// Pressing an open level starts it straight away. Without a progress
// manager every level draws open and starless.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class LevelSelector : public Engine::Behaviour<LevelSelector> {
public:
    Engine::Text* levelText = nullptr;
    Engine::Image* lockIcon = nullptr;
    Engine::Image* unlockedBack = nullptr; // may be the button's own picture
    Engine::Image* lockedBack = nullptr;
    UITools::FlexibleUIButton* levelButton = nullptr;
    std::vector<Engine::Image*> starList;

    void Setup(std::int32_t level);
    // Draws the level open or locked, with its best stars.
    void ReDraw();
    // Bound to levelButton: starts the level at once (an open one only).
    void SelectLevel();

    std::int32_t Level() const { return _level; }
    bool IsOpen() const { return _open; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::int32_t _level = 0;
    bool _open = true;
};

} // namespace Scrumble::Game::UI
