#pragma once
// ---------------------------------------------------------------------------
// GameDirector: the owner of one match — the match state, the level being
// played and its arena, and the references to the scene's managers — and
// the operations that run a match from start to end.
//
// Every other part of the game reaches the current match through `instance`;
// the screens ask for matches through UI::IMatchFlow, which the director
// serves. The match state decides what may act:
//   state       karts move   tiles crumble   projectiles/trampolines   boxes give
//   Menu        no           no              no                        -
//   CountDown   no           no              no                        -
//   Game        yes          yes             yes                       currentPowerUpInBox
//   GameOver    no           no              no                        -
//   Tutorial    yes          no              no                        Giant
// Loading is declared and never entered.
//
// A match: StartGame takes the next level to beat (ProgressManager; slot 0
// is the tutorial, played instead while the profile has not completed it), builds
// its arena from the template "Levels/<levelName>", creates the computer
// karts, puts the player's kart and then the computer karts on the arena's
// spawn points in shuffled order, and hands over to the count-down, which
// sets Game. Every fall is counted: the player's own fall loses at once, the
// fall that leaves the player alone wins; the falls the player's own shoves
// caused and the player's place are kept for the match's stars and coins,
// which the end records (ProgressManager) before it reports to analytics and
// shows the result cinematic under a 0.5 s fade; the end of the tutorial
// marks it completed and starts a normal match under a 1 s fade. A match
// lives from one level set-up to the next: the arena stays behind the result
// screens and is destroyed when the next level is set up.
//
// The manager references are set by the scene and never change. A scene
// without one of them (a test of a single subsystem) skips what it would do.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "core/MatchOutcome.h"
#include "core/MatchState.h"
#include "core/Structs.h"
#include "engine/Component.h"
#include "flow/ITutorialScript.h"
#include "ui/IMatchFlow.h"

namespace Scrumble::Game {

class GameDirector : public Engine::Behaviour<GameDirector>, public MatchState, public UI::IMatchFlow {
public:
    static inline GameDirector* instance = nullptr;

    // Set on the scene object; never changed at run time (the other manager
    // references are the MatchState's).
    ITutorialScript* tutorialManager = nullptr;

    Engine::Camera* MainCamera() const override;

    // A match on the next level to beat, or the tutorial on the first launch.
    void StartGame() override;
    // A match on the given level (the level selector); the tutorial flag is not consulted.
    void StartGameAtLevel(std::int32_t level) override;
    // The current level again from its start (the retry buttons).
    void RepeatLevel() override;
    // Home from a match: a tutorial under way is left (it starts over on the next play).
    void LeaveMatch() override;
    // Ends the match (or the tutorial) with the given result.
    void GameOver(bool win);
    // Makes `level` the current level with `stage` as its arena: an arena the caller built and
    // set up itself (a test's or a benchmark's own floor), where StartGameAtLevel would build
    // the level's template. The director neither builds nor destroys it.
    void SetLevel(std::int32_t level, LevelStage* stage = nullptr);
    // Counts a kart's fall; subscribed to the hub's OnPlayerFall while enabled.
    void PlayerFall(std::int32_t bunzoID);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialise(Structs::GameState requested);
    void SetupLevel();
    void GivePlayerItsData();
    void SelectNextLevel();
    // True when the computer kart of that id went in from the player's own shove.
    bool ShovedOffByPlayer(std::int32_t bunzoID) const;
    MatchOutcome Outcome(bool win) const;

    std::int32_t _remainingPlayers = 0;
    std::int32_t _playerShoves = 0; // computer karts the player's shoves put in the water this match
    std::int32_t _playerPlace = 0;  // the player's place once its kart fell; 0 while it stands
};

} // namespace Scrumble::Game
