#pragma once
// ---------------------------------------------------------------------------
// RumbleListener: the game controller's rumble for what the player's kart
// feels — a shove it gives or takes, a power-up that hits it, its fall.
//
// It listens to the hub and never drives: shoves (OnPlayerPush, which names
// only the kart that pushed, so a push by a kart within kShoveReach of the
// player counts as the player being shoved), the player's fall
// (OnPlayerFall), a giant's shove (the GiantShove cue) and a projectile
// striking within kHitReach of the player's kart (the ProjectileHit cue,
// which tells where it struck but not whom). The engine rumbles the pad that
// drives, and only one that can rumble; nothing happens without one.
//
// The settings' "VIBRATION_ACTIVE" switch (on unless turned off) is read at
// each moment, so a change is felt at once.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "core/SoundCue.h"
#include "engine/Component.h"

namespace Scrumble::Game {

class RumbleListener : public Engine::Behaviour<RumbleListener> {
public:
    static constexpr const char* kSetting = "VIBRATION_ACTIVE";
    static constexpr float kShoveReach = 2.5f; // metres between a pushing kart and the player it shoved
    static constexpr float kHitReach = 2.f;    // metres between a projectile's strike and the player's kart

    // One rumble: the heavy and the light motor (0..1) and how long.
    struct Feel {
        float low;
        float high;
        float seconds;
    };
    static constexpr Feel kShoveGiven{0.3f, 0.55f, 0.12f};
    static constexpr Feel kShoveTaken{0.6f, 0.4f, 0.2f};
    static constexpr Feel kGiantShove{0.9f, 0.6f, 0.3f};
    static constexpr Feel kHit{0.8f, 0.8f, 0.3f};
    static constexpr Feel kFall{1.f, 0.5f, 0.5f};

    // Whether the player wants rumble.
    static bool Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPush(std::int32_t pusherId);
    void OnFall(std::int32_t bunzoId);
    void OnCue(const SoundCue& cue);
    // A shove by `kartId`: given by the player, or taken when the pusher is within reach.
    void Shove(std::int32_t kartId, const Feel& given, const Feel& taken);
    static void Play(const Feel& feel);
    static std::optional<std::int32_t> PlayerId();
    static std::optional<glm::vec3> PlayerPosition();
    static std::optional<glm::vec3> KartPosition(std::int32_t bunzoId);
};

} // namespace Scrumble::Game
