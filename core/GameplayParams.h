#pragma once
// ---------------------------------------------------------------------------
// GameplayParams: every gameplay constant of the game, in one tuning asset.
//
// Loaded once from the asset "GameplayParams" and read-only afterwards; all
// other code cites these fields by name. Lengths are engine units, times
// seconds, speeds units per second, angles degrees. The fields follow the
// asset's record order, grouped as the designers' editor groups them.
//
// Loading is strict: every field must be present, numbers must lie in the
// range the editor allows, enums are given by name, and the cross-field
// rules hold (enough kart icons, skins and names for every computer kart),
// so a bad asset stops start-up with the exact field instead of misbehaving
// mid-match. The construction defaults below are those of a fresh asset.
// ---------------------------------------------------------------------------
#include "core/BunzoAIConfiguration.h"
#include "core/Difficulty.h"
#include "core/DifficultyParams.h"
#include "core/Structs.h"
#include "engine/EngineForward.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Scrumble::Game {

class GameplayParams {
public:
    // The attributes of one power-up type; powerUpData holds one per type.
    class PowerUpAttributes {
    public:
        std::string name;                                        // designer's label; nothing reads it
        Structs::PowerUpType type = Structs::PowerUpType::None;  // the power-up this entry describes
        float duration = 0.f;                                    // seconds it stays active once used
    };

    // A colour ramp over time 0-1, as a list of colour keys.
    class ColorGradient {
    public:
        struct ColorKey {
            float time = 0.f;                  // position on the ramp, 0-1
            glm::vec4 color{0.f, 0.f, 0.f, 1.f}; // rgba, 0-1
        };
        std::vector<ColorKey> colorKeys;
    };

    // --- Game ---
    float cameraDistance = 0.f;         // tracking point stands this far behind the player's kart (-z)
    float cameraHeight = 0.f;           // ...and this high above it
    float waterHeight = 0.f;            // world height of the water surface
    float bunzoRigRadius = 2.4f;        // kart physics sphere radius (x giantSize while Giant)
    float bunzoTriggerRadius = 2.6f;    // kart trigger sphere radius (x giantSize while Giant)
    float bunzoScaleValue = 0.8f;       // uniform scale of the kart model at normal size
    float bunzoYValue = 2.25f;          // model sits this far below the physics centre
    std::vector<std::int32_t> endRoundPoints; // kept in the asset; nothing reads it
    // --- UI ---
    float rankingScrollSpeed = 0.f;     // kept in the asset; nothing reads it
    ColorGradient countDownGradient;    // kept in the asset; nothing reads it
    // --- Input ---
    float tapMaxTime = 0.f;             // a tap is released sooner than this after the press
    float tapMaxDistance = 0.f;         // ...and moved less than this many pixels
    float dragDistance = 300.f;         // kept in the asset; nothing reads it
    // --- Stage ---
    float destroyTimer = 0.f;           // seconds between two tile destructions
    float shakeTime = 0.f;              // seconds a doomed tile shakes before it drops
    // --- Player ---
    bool steerInAir = false;            // karts may steer while not near the ground
    bool alwaysSmoke = false;           // drift smoke whenever grounded and faster than maxSpeed / 4
    bool enableDash = false;            // enables the drift dash
    float rotationSpeed = 2.f;          // 0-10: rate factor of the turn towards the steering target
    float maxSpeed = 25.f;              // 5-40: top speed before hill boost and power-ups
    float acceleration = 1.f;           // 1-5: drive-force factor while steering straight below top speed
    float hillBoost = 5.f;              // 0-20: added to the top speed on hill floor
    float driftBoostTime = 1.f;         // 0-3: seconds of steering that charge the dash
    float drift = 1.f;                  // 0-1: sideways grip, keeps drift / 10 + 0.9 per step
    float steering = 80.f;              // 20-160: steering target, degrees per unit of input
    float gravity = 10.f;               // 0-30: extra downward acceleration when airborne
    float pushForce = 30.f;             // 0-100: speed given to a pushed kart
    float playerFallLimit = 0.f;        // at or below this world height a kart has fallen
    float playerFallTimeLimit = 0.f;    // seconds off the ground before a kart has fallen
    std::vector<std::string> playersIcons; // sprite names; entry 0 is the player's
    std::vector<std::string> playersSkins; // material names, index-aligned with playersIcons
    // --- Power Ups ---
    Structs::PowerUpType currentPowerUpInBox = Structs::PowerUpType::None; // what every box gives
    float speedBoost = 5.f;             // 0-20: speed multiplier of SpeedBoost
    float giantSize = 3.f;              // 1-10: growth factor of Giant
    float giantExtraPush = 1.5f;        // 1-5: pushForce multiplier of a giant kart
    float jumpHeight = 2.f;             // 1-50: how far the model rises during Jump
    std::int32_t projectileQuantity = 3; // 1-10: kept in the asset; nothing reads it
    float projectileSpeed = 30.f;       // 0-50: launch speed and driving force of a projectile
    float projectileForce = 20.f;       // 1-100: push given to a kart a projectile hits
    float trampolineForce = 40.f;       // 1-100: push given by a trampoline
    float powerUpBoxRespawnTime = 0.f;  // seconds before a used box comes back
    std::vector<PowerUpAttributes> powerUpData; // per-type attributes
    // --- AI ---
    std::vector<Bunzo::BunzoAIConfiguration> aiConfigurations; // one per computer kart
    std::vector<std::string> aiNames;   // computer kart names, drawn without repetition
    std::array<DifficultyParams, 3> difficultyLevels; // "easy", "normal", "hard", in Difficulty order

    const DifficultyParams& Level(Difficulty difficulty) const {
        return difficultyLevels[static_cast<std::size_t>(difficulty)];
    }

    // The first powerUpData entry of the type, or a default record (duration
    // 0) when there is none; the list is never changed.
    PowerUpAttributes GetPowerUpAttributes(Structs::PowerUpType type) const;

    // Reads the asset; throws Engine::AssetError naming the file and field of
    // the first missing or wrong value, or of a broken cross-field rule.
    static GameplayParams Load(const std::string& assetPath = "GameplayParams");

    // Reads the record from an asset's top-level object.
    static GameplayParams Read(const Engine::AssetReader& reader);

    // Checks the rules between fields: playersIcons and playersSkins have the
    // same length, at least aiConfigurations + 1, and aiNames has at least
    // one name per computer kart, and every difficulty level names one brain
    // per computer kart. Throws Engine::AssetError naming the field.
    void Validate(const std::string& file) const;
};

} // namespace Scrumble::Game
