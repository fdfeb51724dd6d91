#pragma once
// ---------------------------------------------------------------------------
// The start-up scene "0 - Splash":
//   GameManager        the application manager, first: it is the clock of
//                      everything and the splash reads its screen values;
//                      it keeps itself alive across scene loads
//   SplashCanvas       Canvas, CanvasScaler, SplashDirector (loads "1 - Menu")
//     PanelSplash      PanelSplash, fades out over 0.5 s
//       Backdrop, Logo
//       ProgressBar    Slider 0..1 with its fill; the load writes into it
// ---------------------------------------------------------------------------

namespace Scrumble {

// Registers the scene's builder under SplashDirector::kSplashScene.
void RegisterSplashScene();

} // namespace Scrumble
