#pragma once
// ---------------------------------------------------------------------------
// MatchReport: what one finished match comes to, as the autoplayer prints it.
//
// The autoplayer opens a report when a match is set up, adds every fall and
// every power-up use it hears of on the hub while the match runs, and closes
// it when the match ends. ToJsonLine gives the single line of standard
// output for the match, members in a fixed order so runs can be compared
// line by line:
//   {"match":1,"level":0,"levelName":"Tutorial","tutorial":true,"win":true,
//    "simSeconds":71.4,"falls":[-1,-1],"powerUps":{"SpeedBoost":0,...},
//    "difficulty":"easy","fallsBy":{"push":1,"projectile":0,"trampoline":0,
//    "crumble":0,"self":1},"playerFallCause":null,"opponentInView":0.71,
//    "topSpeed":13.1,"maxSpeed":14,"stars":2,"coinsEarned":35}
// simSeconds is game time from set-up to end, to a tenth of a second.
// fallsBy counts the falls of all karts by cause (FallCause), playerFallCause
// is the cause of the player's fall or null, opponentInView the share of
// match frames with the nearest live opponent inside the camera's view, and
// topSpeed the player's highest horizontal speed on flat floor with no
// boost, push or hill behind it (MatchReportSampler), beside the tuning's
// maxSpeed. stars and coinsEarned are what the match earned (ProgressManager;
// 0 for the tutorial).
// ---------------------------------------------------------------------------
#include <array>
#include <iterator>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Structs.h"
#include "karts/FallCause.h"

namespace Scrumble {

class MatchReport {
public:

    MatchReport() { falls.reserve(16); }

    // Starts a fresh report for a match that was just set up.
    void Begin(int matchNumber, int levelIndex, std::string name, bool isTutorial, double gameTime);
    void AddFall(std::int32_t bunzoId, Game::Bunzo::FallCause cause = Game::Bunzo::FallCause::Self);
    // Counts a use; None and Random are no kind of use and are ignored.
    void AddPowerUpUse(Game::Structs::PowerUpType type);
    // Closes the report at the match's end.
    void Finish(bool won, double gameTime);

    // The line for standard output, without the newline.
    std::string ToJsonLine() const;

    int match = 0;
    int level = 0;
    std::string levelName;
    bool tutorial = false;
    bool win = false;
    double startTime = 0.0;
    double simSeconds = 0.0;
    std::vector<std::int32_t> falls;            // fallen karts' ids, in order
    std::array<int, std::size(Game::Structs::kPowerUpKinds)> uses{}; // by entry of Structs::kPowerUpKinds
    std::string difficulty = "normal";
    std::array<int, 5> fallsBy{};               // by FallCause
    std::optional<Game::Bunzo::FallCause> playerFallCause;
    double opponentInView = 0.0;                // share of match frames, 0-1
    double topSpeed = 0.0;
    double maxSpeed = 0.0;
    int stars = 0;
    int coinsEarned = 0;
};

} // namespace Scrumble
