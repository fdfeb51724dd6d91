#pragma once
// ---------------------------------------------------------------------------
// SplashDirector: the start-up. While the splash shows, it loads the menu
// scene in the background with its activation held back, fills the
// progress bar with the load's real progress, lets the menu scene come
// alive, hides the splash and unloads the splash scene:
//   1 s          the splash alone
//   loading      the bar follows the load (0 .. 0.9) frame by frame
//   1 s          the bar full, however fast the load was
//   0.5 s        the menu scene is alive behind the splash
//   0.5 s        the splash hides with its transition
//   then         this component goes and "0 - Splash" is unloaded
// So the splash is on screen at least 3 s. The application manager, kept
// across scene loads, must exist before the first frame: the canvas follows
// its isNormalRatio (match height on screens of normal proportions, width on
// taller ones). A scene that cannot load leaves the splash on screen.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

namespace UI {
class PanelSplash;
}

class SplashDirector : public Engine::Behaviour<SplashDirector> {
public:
    static constexpr const char* kSplashScene = "0 - Splash";
    static constexpr const char* kMenuScene = "1 - Menu";
    // Written when the load is over; clamped by the bar, so it is full for any maximum up to 100.
    static constexpr float kFullBar = 100.f;

    Engine::CanvasScaler* canvasScaler = nullptr;
    UI::PanelSplash* panelSplash = nullptr;

    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine LoadMenu();
    void MatchCanvasToScreen();
    void SetProgress(float value);
};

} // namespace Scrumble::Game
