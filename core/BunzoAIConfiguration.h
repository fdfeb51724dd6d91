#pragma once
// ---------------------------------------------------------------------------
// BunzoAIConfiguration: the designer's record for one computer kart.
//
// GameplayParams lists one per computer kart, so the number of records is
// the number of computer karts in a match. The record names the brain that
// drives the kart by its full class name ("Scrumble.Game.AI.BunzoBasicAI",
// "Scrumble.Game.AI.BunzoDumbAI", "Scrumble.Game.AI.BunzoHunterAI"),
// "ByDifficulty" for the brain the match's difficulty level gives that kart
// (GameplayParams' difficultyLevels, resolved by the AI manager), or "None"
// for a kart without a brain (the AI manager never asks such a kart for
// input). A name that matches no brain is a load error naming the file and
// field: a misspelt brain must never leave a kart silently driverless.
//
// Brains are made through a registry from the full class name to a
// factory. The shipped brains are always in it; RegisterAI adds more (a
// tool or a test brain) or replaces one.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AssetReader.h"

namespace Scrumble::Game::AI {
class IBunzoAI;
}

namespace Scrumble::Game::Bunzo {

class BunzoAIConfiguration {
public:
    using Factory = std::function<std::unique_ptr<AI::IBunzoAI>()>;
    static constexpr const char* kNoBrain = "None";
    static constexpr const char* kByDifficulty = "ByDifficulty";

    std::string aiName; // full class name of the brain, or "None"

    // A fresh brain of the class aiName names, or null when it names none.
    std::unique_ptr<AI::IBunzoAI> InitializeAI() const;

    // Makes `className` create brains with `factory`; an empty factory removes the name.
    // "None" cannot be registered: it always means a kart without a brain.
    static void RegisterAI(std::string className, Factory factory);
    static bool IsRegistered(std::string_view className);

    // Reads one record of a tuning asset; every field is required.
    static BunzoAIConfiguration Read(const Engine::AssetReader& reader);
    // Throws Engine::AssetError for `field` of the reader's object when `name` is neither a
    // registered brain nor "None" (nor "ByDifficulty", where that is allowed).
    static void CheckBrainName(const Engine::AssetReader& reader, const std::string& field, const std::string& name,
                               bool byDifficultyAllowed);
};

} // namespace Scrumble::Game::Bunzo
