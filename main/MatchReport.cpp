/*
 * Gathers one match's figures and turns them into a line of JSON. Begin wipes what the previous
 * match left, falls and power-up uses pile up after it, and Finish sets the result and the
 * duration. ToJsonLine just reads the fields, so before Finish has run it shows no win and zero
 * seconds.
 */
#include "main/MatchReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Scrumble {

namespace {
const char* PowerUpName(Game::Structs::PowerUpType type) {
    using Type = Game::Structs::PowerUpType;
    switch (type) {
    case Type::SpeedBoost: return "SpeedBoost";
    case Type::Giant: return "Giant";
    case Type::Jump: return "Jump";
    case Type::Projectile: return "Projectile";
    case Type::Trampoline: return "Trampoline";
    // ToJsonLine passes the entries of kPowerUpTypes, which all have a case above, so no empty key
    // reaches the line.
    default: return "";
    }
}
} // namespace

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
}

void MatchReport::AddPowerUpUse(Game::Structs::PowerUpType type) {
    for (std::size_t i = 0; i < kPowerUpTypes.size(); ++i) {
        if (kPowerUpTypes[i] == type) ++uses[i];
    }
}

// Needs the same clock as Begin: from 40.9 to 112.34 is 71.44 s, which is stored as 71.4.
void MatchReport::Finish(bool won, double gameTime) {
    win = won;
    // Tenths of a second: frame lengths are binary fractions, and a line of 71.39999 helps nobody.
    simSeconds = std::round((gameTime - startTime) * 10.0) / 10.0;
}

std::string MatchReport::ToJsonLine() const {
    // ordered_json keeps the order of insertion; plain json would sort the keys by name.
    nlohmann::ordered_json powerUps = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kPowerUpTypes.size(); ++i) powerUps[PowerUpName(kPowerUpTypes[i])] = uses[i];
    nlohmann::ordered_json line;
    line["match"] = match;
    line["level"] = level;
    line["levelName"] = levelName;
    line["tutorial"] = tutorial;
    line["win"] = win;
    line["simSeconds"] = simSeconds;
    line["falls"] = falls;
    line["powerUps"] = std::move(powerUps);
    return line.dump();
}

} // namespace Scrumble
