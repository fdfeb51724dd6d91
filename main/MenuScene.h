#pragma once
// ---------------------------------------------------------------------------
// The game scene "1 - Menu", where every match is played. Its roots, in the
// order in which they come alive:
//   GameInfoManager    the tuning (GameplayParams, LevelProgression)
//   PlayerManager      the profile
//   GameDirector       the match director, wired to everything below
//   Scenery            camera manager with the game and cinematic cameras,
//                      the sun, the cinematic stage (the intro plays)
//   GameScene          parent of arenas and computer karts; holds the
//                      player's kart, made from "Karts/Player"
//   AIManager, PowerUpManager, TutorialManager
//   Interface          the screen canvas, the menu director and its panels
//   AnalyticsManager   starts the analytics module
//   Notifications      schedules the reminders when it starts
// Before any of it, the build registers the object templates of karts,
// arenas, power-ups and the tutorial; a malformed arena or tutorial file
// stops the load there with the file and field named.
// ---------------------------------------------------------------------------

namespace Scrumble {

// Registers the scene's builder under SplashDirector::kMenuScene.
void RegisterMenuScene();

} // namespace Scrumble
