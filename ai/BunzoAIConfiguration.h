#pragma once
// ---------------------------------------------------------------------------
// BunzoAIConfiguration: the designer's record for one computer kart.
//
// GameplayParams lists one per computer kart, so the number of records is
// the number of computer karts in a match. The record names the brain that
// drives the kart by its full class name ("Scrumble.Game.AI.BunzoBasicAI",
// "Scrumble.Game.AI.BunzoDumbAI"), or "None" for a kart without a brain; a
// name that matches no brain is not an error, the kart simply has none.
// ---------------------------------------------------------------------------
#include "engine/AssetReader.h"

#include <string>

namespace Scrumble::Game::Bunzo {

class BunzoAIConfiguration {
public:
    std::string aiName; // full class name of the brain, or "None"

    // Reads one record of a tuning asset; every field is required.
    static BunzoAIConfiguration Read(const Engine::AssetReader& reader);
};

} // namespace Scrumble::Game::Bunzo
