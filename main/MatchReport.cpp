/*
 * Collects the results of one match and turns them into a line of JSON. Begin clears what the last
 * match left, AddFall and AddPowerUpUse count while play runs, and Finish fixes the outcome and
 * length; ToJsonLine only reads the fields, so it comes last.
 */
#include "main/MatchReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Scrumble {

// difficulty and maxSpeed are not reset here: they keep their values from one match to the next
// until the owner sets them.
void MatchReport::Begin(int matchNumber, int levelIndex, std::string name, bool isTutorial, double gameTime) {
    match = matchNumber;
    level = levelIndex;
    levelName = std::move(name);
    tutorial = isTutorial;
    win = false;
    startTime = gameTime;
    simSeconds = 0.0;
    falls.clear();
    uses.fill(0);
    fallsBy.fill(0);
    playerFallCause.reset();
    opponentInView = 0.0;
    topSpeed = 0.0;
    stars = 0;
    coinsEarned = 0;
}

// The cause is used directly as an index, so its value must stay below the five entries of
// fallsBy. Id 0 is the player, and only the first fall sets playerFallCause: a push followed by a
// self fall still reports the push.
void MatchReport::AddFall(std::int32_t bunzoId, Game::Bunzo::FallCause cause) {
    falls.push_back(bunzoId);
    ++fallsBy[static_cast<std::size_t>(cause)];
    if (bunzoId == 0 && !playerFallCause) playerFallCause = cause;
}

// A type not listed in kPowerUpKinds matches no entry and changes nothing.
void MatchReport::AddPowerUpUse(Game::Structs::PowerUpType type) {
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (Game::Structs::kPowerUpKinds[i] == type) ++uses[i];
    }
}

// Needs the startTime set by Begin: a start at 2.0 and an end at 73.43 give 71.43, stored as 71.4.
void MatchReport::Finish(bool won, double gameTime) {
    win = won;
    // Tenths of a second: frame lengths are binary fractions, and a line of 71.39999 helps nobody.
    simSeconds = std::round((gameTime - startTime) * 10.0) / 10.0;
}

std::string MatchReport::ToJsonLine() const {
    nlohmann::ordered_json powerUps = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < uses.size(); ++i)
        powerUps[std::string(Game::Structs::PowerUpName(Game::Structs::kPowerUpKinds[i]))] = uses[i];
    // ordered_json keeps the order of insertion, so moving an assignment below moves the member in
    // the printed line.
    nlohmann::ordered_json line;
    line["match"] = match;
    line["level"] = level;
    line["levelName"] = levelName;
    line["tutorial"] = tutorial;
    line["win"] = win;
    line["simSeconds"] = simSeconds;
    line["falls"] = falls;
    line["powerUps"] = std::move(powerUps);
    line["difficulty"] = difficulty;
    nlohmann::ordered_json causes = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < fallsBy.size(); ++i)
        causes[std::string(Game::Bunzo::FallCauseName(static_cast<Game::Bunzo::FallCause>(i)))] = fallsBy[i];
    line["fallsBy"] = std::move(causes);
    line["playerFallCause"] =
        playerFallCause ? nlohmann::ordered_json(std::string(Game::Bunzo::FallCauseName(*playerFallCause))) : nullptr;
    // Hundredths of a share and tenths of a unit per second: enough to compare runs.
    line["opponentInView"] = std::round(opponentInView * 100.0) / 100.0;
    line["topSpeed"] = std::round(topSpeed * 10.0) / 10.0;
    line["maxSpeed"] = maxSpeed;
    line["stars"] = stars;
    line["coinsEarned"] = coinsEarned;
    return line.dump();
}

} // namespace Scrumble
