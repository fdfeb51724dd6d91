#pragma once
// ---------------------------------------------------------------------------
// WinCelebration: the win cinematic. When the set is shown, the winner's
// podium rises out of the sea with the player's kart on top (the podium's
// own show, first place), Bunzo jumps as it starts to move, and once it has
// arrived confetti rains over it for as long as the set is shown. The
// podium's idle animations are Bunzo's celebration.
//
// The winner is the match's player (GameDirector::instance->player); without
// one, as behind the menu of a fresh scene, it is a stand-in "You" in the
// first skin. Hiding the set stops the confetti and sweeps it away.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

namespace Bunzo {
class BunzoData;
}
class Podium;

class WinCelebration : public Engine::Behaviour<WinCelebration> {
public:
    Podium* podium = nullptr;                      // the winner's podium
    std::vector<Engine::ParticleSystem*> confetti; // started when the podium has arrived

    // The winner shown: the match's player, or the stand-in.
    static Bunzo::BunzoData Winner();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine Celebrate();
};

} // namespace Scrumble::Game
