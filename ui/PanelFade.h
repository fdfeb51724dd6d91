#pragma once
// ---------------------------------------------------------------------------
// PanelFade: the full-screen fade under which the game changes between menu,
// match and result.
//
// DoFade(d, action) covers the screen over d seconds, runs the action while
// it is fully covered, and uncovers it over d seconds. The fade keeps no
// state of its own: two fades started together both run and both actions
// happen. The image is never deactivated (its alpha is 0 between fades) and
// takes no touches. The fades run on real time, so a fade started from the
// pause panel covers the screen while the game is still stopped; with the
// game running that is the same as game time.
// ---------------------------------------------------------------------------
#include <functional>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelFade : public Engine::Behaviour<PanelFade> {
public:
    Engine::Image* backImage = nullptr; // full-screen image whose colour alpha is animated

    void DoFade(float duration, std::function<void()> finishFade = nullptr);

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game::UI
