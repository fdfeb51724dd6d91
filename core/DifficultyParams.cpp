/*
 * Builds one difficulty level from its asset record, passing each number's allowed range to the
 * reader and checking each brain name before the record is returned.
 */
#include "core/DifficultyParams.h"

#include "core/BunzoAIConfiguration.h"
#include "engine/AssetReader.h"

namespace Scrumble::Game {

DifficultyParams DifficultyParams::Read(const Engine::AssetReader& reader) {
    DifficultyParams p;
    p.reactionDelay = reader.Float("reactionDelay", 0.f, 2.f);
    p.aimError = reader.Float("aimError", 0.f, 90.f);
    p.lookAhead = reader.Float("lookAhead", 2.f, 40.f);
    p.aggression = reader.Float("aggression", 0.f, 1.f);
    p.powerUpDelay = reader.Float("powerUpDelay", 0.f, 10.f);
    p.openingCalm = reader.Float("openingCalm", 0.f, 30.f);
    p.brains = reader.Strings("brains");
    // The index goes into the field name, so a bad second entry is reported as brains[1]. The
    // false refuses "ByDifficulty", which would point back to this very list.
    for (std::size_t i = 0; i < p.brains.size(); ++i)
        Bunzo::BunzoAIConfiguration::CheckBrainName(reader, "brains[" + std::to_string(i) + "]", p.brains[i], false);
    reader.RefuseUnknownFields();
    return p;
}

} // namespace Scrumble::Game
