#pragma once
// ---------------------------------------------------------------------------
// LevelSelector: one button of the level selector — its level number, a
// lock and two backgrounds for open and locked levels, and its stars.
// Pressing it starts its level straight away.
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
    Engine::Image* unlockedBack = nullptr;
    Engine::Image* lockedBack = nullptr;
    UITools::FlexibleUIButton* levelButton = nullptr;
    std::vector<Engine::Image*> starList;

    void Setup(std::int32_t level);
    // Draws the level open, with all of its stars lit.
    void ReDraw();
    // Bound to levelButton: starts the level at once.
    void SelectLevel();

    std::int32_t Level() const { return _level; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::int32_t _level = 0;
};

} // namespace Scrumble::Game::UI
