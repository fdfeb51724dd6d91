/*
 * Turns events from the hub into rumble: each handler decides whether the player's kart is
 * involved, picks a Feel and ends in Play. The player and the other karts are looked up through
 * MatchState::current at every event, so no kart pointer outlives a match here. When a lookup
 * finds nothing it returns an empty optional, and the event passes without rumble.
 */
#include "haptics/RumbleListener.h"

#include <glm/geometric.hpp>

#include "ai/AIManager.h"
#include "core/BoolPrefs.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "engine/platform/Input.h"
#include "karts/BunzoAIController.h"
#include "karts/PlayerController.h"

namespace Scrumble::Game {

bool RumbleListener::Enabled() { return BoolPrefs::GetBool(kSetting, true); }

void RumbleListener::OnEnable() {
    EventsManager::OnPlayerPush.Subscribe(this, &RumbleListener::OnPush);
    EventsManager::OnPlayerFall.Subscribe(this, &RumbleListener::OnFall);
    EventsManager::OnSoundCue.Subscribe(this, &RumbleListener::OnCue);
}

// Mirrors OnEnable entry for entry; a subscription left out here would keep calling a disabled
// listener.
void RumbleListener::OnDisable() {
    EventsManager::OnPlayerPush.Unsubscribe(this, &RumbleListener::OnPush);
    EventsManager::OnPlayerFall.Unsubscribe(this, &RumbleListener::OnFall);
    EventsManager::OnSoundCue.Unsubscribe(this, &RumbleListener::OnCue);
}

void RumbleListener::OnPush(std::int32_t pusherId) { Shove(pusherId, kShoveGiven, kShoveTaken); }

void RumbleListener::OnFall(std::int32_t bunzoId) {
    // An empty optional never equals an id, so a fall without a player stays silent.
    if (PlayerId() == bunzoId) Play(kFall);
}

void RumbleListener::OnCue(const SoundCue& cue) {
    if (cue.kind == SoundCue::Kind::GiantShove) {
        // The cue's value is the id of the shoving kart; giving and taking feel the same.
        Shove(cue.value, kGiantShove, kGiantShove);
    } else if (cue.kind == SoundCue::Kind::ProjectileHit && cue.inWorld) {
        const auto player = PlayerPosition();
        if (player && glm::distance(*player, cue.position) <= kHitReach) Play(kHit);
    }
}

void RumbleListener::Shove(std::int32_t kartId, const Feel& given, const Feel& taken) {
    // Returning here keeps the player's own shove from also counting as one taken.
    if (PlayerId() == kartId) {
        Play(given);
        return;
    }
    const auto player = PlayerPosition();
    const auto pusher = KartPosition(kartId);
    // The distance is in 3D and the limit is inclusive: a pusher 1.5 m aside and 2 m ahead is 2.5
    // m away and is felt, one 3 m away is not.
    if (player && pusher && glm::distance(*player, *pusher) <= kShoveReach) Play(taken);
}

void RumbleListener::Play(const Feel& feel) {
    // Whether a pad can rumble is asked first: it is free, while the setting is a store lookup.
    if (Engine::Input::CanRumble() && Enabled()) Engine::Input::Rumble(feel.low, feel.high, feel.seconds);
}

std::optional<std::int32_t> RumbleListener::PlayerId() {
    const Bunzo::PlayerController* player = MatchState::current ? MatchState::current->player : nullptr;
    return player ? std::optional<std::int32_t>(player->bunzoData.BunzoId) : std::nullopt;
}

std::optional<glm::vec3> RumbleListener::PlayerPosition() {
    const Bunzo::PlayerController* player = MatchState::current ? MatchState::current->player : nullptr;
    return player ? std::optional<glm::vec3>(player->transform().Position()) : std::nullopt;
}

std::optional<glm::vec3> RumbleListener::KartPosition(std::int32_t bunzoId) {
    const AIManager* ai = MatchState::current ? MatchState::current->aiManager : nullptr;
    if (!ai) return std::nullopt;
    // Searches the computer karts only; an unknown id gives no position and so no rumble.
    for (const Bunzo::BunzoAIController* kart : ai->AiControllers()) {
        if (kart && kart->bunzoData.BunzoId == bunzoId) return kart->transform().Position();
    }
    return std::nullopt;
}

} // namespace Scrumble::Game
