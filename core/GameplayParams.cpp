/*
 * Turns a JSON asset into a filled GameplayParams and rejects one that breaks a rule. Load parses
 * the asset and hands it to Read, which takes the fields one at a time, with a range for each
 * number; Validate then compares lists whose lengths depend on each other, which no single field's
 * range can express. Read does not call Validate, so code that uses Read directly has to run
 * Validate itself before relying on those lengths. Nested records go through the small helpers
 * here or through the Read functions of their own types. GetPowerUpAttributes later searches the
 * list that Validate has checked.
 */
#include "core/GameplayParams.h"

#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Scrumble::Game {

namespace {

GameplayParams::PowerUpAttributes ReadPowerUpAttributes(const Engine::AssetReader& reader) {
    GameplayParams::PowerUpAttributes attributes;
    attributes.name = reader.String("name");
    attributes.type = reader.Enum("type", Structs::PowerUpTypeNames());
    attributes.duration = reader.Float("duration", 0.1f, 60.f);
    // This call gets no list of names, so the reader can know a field only from the reads before
    // it. Read a new field above this line, or an asset that holds it would be refused.
    reader.RefuseUnknownFields();
    return attributes;
}

// Appends the keys in asset order and does not sort them or compare their times, so keys 0.8 then
// 0.2 load as written.
GameplayParams::ColorGradient ReadGradient(const Engine::AssetReader& reader, std::string_view field) {
    GameplayParams::ColorGradient gradient;
    for (const Engine::AssetReader& key : reader.Objects(field)) {
        gradient.colorKeys.push_back({key.Float("time", 0.f, 1.f), key.Color("color")});
        key.RefuseUnknownFields();
    }
    reader.RequireCount(field, 1, 8);
    return gradient;
}

} // namespace

// Linear search that returns a copy, so the caller may change the result without touching
// powerUpData. A type with no entry yields type None and duration 0, not an error; after Validate
// this can happen only for a type outside kPowerUpKinds.
GameplayParams::PowerUpAttributes GameplayParams::GetPowerUpAttributes(Structs::PowerUpType type) const {
    for (const PowerUpAttributes& attributes : powerUpData)
        if (attributes.type == type) return attributes;
    return PowerUpAttributes{};
}

GameplayParams GameplayParams::Load(const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    // The resolved path serves only to name the file in error messages, both those of the reader
    // and those of Validate.
    const std::string file = Engine::Assets::PathOf(assetPath).string();
    GameplayParams params = Read(Engine::AssetReader(file, json));
    params.Validate(file);
    return params;
}

GameplayParams GameplayParams::Read(const Engine::AssetReader& r) {
    GameplayParams p;
    // Game
    p.cameraDistance = r.Float("cameraDistance", 1.f, 100.f);
    p.cameraHeight = r.Float("cameraHeight", 0.f, 100.f);
    p.waterHeight = r.Float("waterHeight", -50.f, 0.f);
    p.bunzoRigRadius = r.Float("bunzoRigRadius", 0.1f, 10.f);
    p.bunzoTriggerRadius = r.Float("bunzoTriggerRadius", 0.1f, 10.f);
    p.bunzoScaleValue = r.Float("bunzoScaleValue", 0.1f, 10.f);
    p.bunzoYValue = r.Float("bunzoYValue", 0.f, 20.f);
    p.endRoundPoints = r.Ints("endRoundPoints", 0, 1000);
    r.RequireCount("endRoundPoints", 1, 8); // one per finishing place
    // UI
    p.rankingScrollSpeed = r.Float("rankingScrollSpeed", 0.01f, 100.f);
    p.countDownGradient = ReadGradient(r, "countDownGradient");
    // Input
    p.tapMaxTime = r.Float("tapMaxTime", 0.01f, 5.f);
    p.tapMaxDistance = r.Float("tapMaxDistance", 1.f, 1000.f);
    p.dragDistance = r.Float("dragDistance", 1.f, 5000.f);
    // Stage
    p.destroyTimer = r.Float("destroyTimer", 0.1f, 600.f);
    // The upper bound is the destroyTimer just read, so the two reads must keep this order: with
    // destroyTimer 5, shakeTime may be 0 to 5. Read first, it would be held against the default 0
    // and any longer shake refused.
    p.shakeTime = r.Float("shakeTime", 0.f, p.destroyTimer); // a tile shakes within its life
    // Player
    p.steerInAir = r.Bool("steerInAir");
    p.alwaysSmoke = r.Bool("alwaysSmoke");
    p.enableDash = r.Bool("enableDash");
    p.rotationSpeed = r.Float("rotationSpeed", 0.f, 10.f);
    p.maxSpeed = r.Float("maxSpeed", 5.f, 40.f);
    p.acceleration = r.Float("acceleration", 1.f, 5.f);
    p.hillBoost = r.Float("hillBoost", 0.f, 20.f);
    p.driftBoostTime = r.Float("driftBoostTime", 0.f, 3.f);
    p.drift = r.Float("drift", 0.f, 1.f);
    p.steering = r.Float("steering", 20.f, 160.f);
    p.gravity = r.Float("gravity", 1.f, 30.f); // without gravity nothing ever falls
    p.pushForce = r.Float("pushForce", 0.f, 100.f);
    p.playerFallLimit = r.Float("playerFallLimit", -100.f, 0.f);
    p.playerFallTimeLimit = r.Float("playerFallTimeLimit", 0.1f, 30.f);
    p.playersIcons = r.Strings("playersIcons");
    p.playersSkins = r.Strings("playersSkins");
    // Power Ups
    p.currentPowerUpInBox = r.Enum("currentPowerUpInBox", Structs::PowerUpTypeNames());
    p.speedBoost = r.Float("speedBoost", 0.f, 20.f);
    p.giantSize = r.Float("giantSize", 1.f, 10.f);
    p.giantExtraPush = r.Float("giantExtraPush", 1.f, 5.f);
    p.jumpHeight = r.Float("jumpHeight", 1.f, 50.f);
    p.projectileQuantity = r.Int("projectileQuantity", 1, 10);
    p.projectileSpeed = r.Float("projectileSpeed", 0.f, 50.f);
    p.projectileForce = r.Float("projectileForce", 1.f, 100.f);
    p.trampolineForce = r.Float("trampolineForce", 1.f, 100.f);
    p.powerUpBoxRespawnTime = r.Float("powerUpBoxRespawnTime", 0.1f, 600.f);
    for (const Engine::AssetReader& entry : r.Objects("powerUpData"))
        p.powerUpData.push_back(ReadPowerUpAttributes(entry));
    // Bounds only the length. Which types the entries cover, and how often, is left to Validate.
    r.RequireCount("powerUpData", 1, 16);
    // AI
    for (const Engine::AssetReader& entry : r.Objects("aiConfigurations"))
        p.aiConfigurations.push_back(Bunzo::BunzoAIConfiguration::Read(entry));
    r.RequireCount("aiConfigurations", 1, 7); // a match of 2 to 8 karts
    p.aiNames = r.Strings("aiNames");
    const Engine::AssetReader levels = r.Object("difficultyLevels");
    // The name at index i fills difficultyLevels[i], and Level() indexes the same array with the
    // Difficulty value. The order of kDifficultyNames must therefore match the enum, and a further
    // name needs a larger array.
    for (std::size_t i = 0; i < kDifficultyNames.size(); ++i)
        p.difficultyLevels[i] = DifficultyParams::Read(levels.Object(kDifficultyNames[i]));
    levels.RefuseUnknownFields();
    // Closes the top-level record, so it has to stay below every other read from r.
    r.RefuseUnknownFields();
    return p;
}

// Stops at the first broken rule, so an asset with several faults reports them one load at a time.
void GameplayParams::Validate(const std::string& file) const {
    // The computer karts plus the player's own: 7 configurations make 8 karts.
    const std::size_t karts = aiConfigurations.size() + 1;
    // The list as JSON text, shortened like the reader's own messages so the
    // error stays one readable line.
    const auto listText = [](const std::vector<std::string>& list) {
        std::string text = nlohmann::json(list).dump();
        // Text of up to 60 characters stays whole; from 61 on, the first 57 plus three dots again
        // make 60.
        if (text.size() > 60) text = text.substr(0, 57) + "...";
        return text;
    };

    // A minimum, not an exact count: with 3 configurations, 4 icons are enough and 6 are fine too.
    if (playersIcons.size() < karts)
        throw Engine::AssetError(file, "playersIcons", listText(playersIcons),
                                 "at least " + std::to_string(karts) +
                                     " icons (one for the player and one per entry of aiConfigurations)");
    // Compared with the icons, not with the kart count, because one index picks from both lists.
    // Six icons need six skins even when only four karts race.
    if (playersSkins.size() != playersIcons.size())
        throw Engine::AssetError(file, "playersSkins", listText(playersSkins),
                                 std::to_string(playersIcons.size()) +
                                     " skins, as many as playersIcons (the two lists are index-aligned)");
    // Every power-up a box can hand out needs its attributes, once.
    std::string kinds;
    // Joins the names for the error text below; the separator is left out before the first one.
    for (const Structs::PowerUpType type : Structs::kPowerUpKinds)
        kinds += (kinds.empty() ? "" : ", ") + std::string(Structs::PowerUpName(type));
    for (const Structs::PowerUpType type : Structs::kPowerUpKinds) {
        std::size_t entries = 0;
        for (const PowerUpAttributes& attributes : powerUpData) entries += attributes.type == type ? 1 : 0;
        // Both directions matter to GetPowerUpAttributes: with 0 entries it would hand out a
        // duration of 0, and with 2 it would use the first and silently ignore the second.
        if (entries != 1)
            throw Engine::AssetError(file, "powerUpData",
                                     std::to_string(entries) + " entries of type " + std::string(Structs::PowerUpName(type)),
                                     "exactly one entry for each power-up type (" + kinds + ")");
    }
    if (aiNames.size() < aiConfigurations.size())
        throw Engine::AssetError(file, "aiNames", listText(aiNames),
                                 "at least " + std::to_string(aiConfigurations.size()) +
                                     " names (one per entry of aiConfigurations)");
    // Here the count must match exactly, unlike aiNames, where spare names are allowed. The index
    // goes into the field name, so a fault in the first level is reported under that level's own
    // name.
    for (std::size_t i = 0; i < difficultyLevels.size(); ++i) {
        if (difficultyLevels[i].brains.size() != aiConfigurations.size())
            throw Engine::AssetError(file, "difficultyLevels." + std::string(kDifficultyNames[i]) + ".brains",
                                     listText(difficultyLevels[i].brains),
                                     std::to_string(aiConfigurations.size()) +
                                         " brain names (one per entry of aiConfigurations)");
    }
}

} // namespace Scrumble::Game
