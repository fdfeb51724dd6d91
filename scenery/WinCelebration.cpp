/*
 * Shows the winner on the podium when the set is enabled and holds the confetti back until the
 * podium's move has ended. Disabling empties the confetti again, so the next showing starts
 * without leftovers. A null podium or confetti entry is skipped, and without a podium the confetti
 * starts with no wait.
 */
#include "scenery/WinCelebration.h"

#include "scenery/Podium.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MaterialLibrary.h"
#include "karts/BunzoData.h"
#include "karts/PlayerController.h"
#include "look/GameMaterials.h"

namespace Scrumble::Game {

Bunzo::BunzoData WinCelebration::Winner() {
    if (const MatchState* director = MatchState::current; director && director->player) {
        return director->player->bunzoData;
    }
    // The same record the match director gives the player: id 0, "You", the first icon and skin.
    std::string icon = "kart_red";
    std::string skin = Look::GameMaterials::SkinNames().front();
    if (const GameInfoManager* info = GameInfoManager::instance) {
        const GameplayParams& params = info->gameplayParams;
        if (!params.playersIcons.empty()) icon = params.playersIcons.front();
        if (!params.playersSkins.empty()) skin = params.playersSkins.front();
    }
    return Bunzo::BunzoData(0, "You", icon, skin);
}

void WinCelebration::OnEnable() {
    for (Engine::ParticleSystem* c : confetti) {
        if (c) c->Clear();
    }
    // Setup comes before the routine, whose wait ends as soon as it sees no active move tween.
    if (podium) podium->Setup(1, Winner());
    StartRoutine(Celebrate());
}

void WinCelebration::OnDisable() {
    for (Engine::ParticleSystem* c : confetti) {
        if (!c) continue;
        // Stopped before clearing, so that a playing system does not refill at once.
        c->Stop();
        c->Clear();
    }
}

Engine::Routine WinCelebration::Celebrate() {
    if (podium) co_await Engine::WaitUntil([this] { return !podium->MoveTween().IsActive(); });
    for (Engine::ParticleSystem* c : confetti) {
        if (c) c->Play();
    }
}

void WinCelebration::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(podium);
    for (Engine::ParticleSystem*& c : confetti) map.Remap(c);
}

} // namespace Scrumble::Game
