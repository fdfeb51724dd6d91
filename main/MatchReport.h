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
//    "simSeconds":71.4,"falls":[-1,-1],"powerUps":{"SpeedBoost":0,...}}
// simSeconds is game time from set-up to end, to a tenth of a second.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Structs.h"

namespace Scrumble {

class MatchReport {
public:
    // The five kinds of power-up, in the order the line lists them.
    static constexpr std::array<Game::Structs::PowerUpType, 5> kPowerUpTypes{
        Game::Structs::PowerUpType::SpeedBoost, Game::Structs::PowerUpType::Giant, Game::Structs::PowerUpType::Jump,
        Game::Structs::PowerUpType::Projectile, Game::Structs::PowerUpType::Trampoline};

    MatchReport() { falls.reserve(16); }

    // Starts a fresh report for a match that was just set up.
    void Begin(int matchNumber, int levelIndex, std::string name, bool isTutorial, double gameTime);
    void AddFall(std::int32_t bunzoId) { falls.push_back(bunzoId); }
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
    std::array<int, kPowerUpTypes.size()> uses{}; // by entry of kPowerUpTypes
};

} // namespace Scrumble
