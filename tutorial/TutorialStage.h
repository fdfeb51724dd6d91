#pragma once
// ---------------------------------------------------------------------------
// TutorialStage: the tutorial's arena, as the tutorial script sees it.
//
// It sits at the root of the "Levels/Tutorial" template and lists the parts
// the script talks to: the one pick-up box, the checkpoints where the
// player's kart starts and respawns, the fences that hold each part of the
// arena shut until its lesson, the platforms (mapNodes; node 0 is the first
// platform and drops, node 1 is the one to flee to) and the passive karts
// the player learns to push. Setup readies the karts where the template put
// them, without a driver or a bumper, and readies every platform.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

namespace Bunzo {
class BunzoController;
}
class PowerUpBox;
class StageNode;

class TutorialStage : public Engine::Behaviour<TutorialStage> {
public:
    PowerUpBox* powerUpBox = nullptr;                  // on the far platform
    std::vector<Engine::Transform*> bunzoCheckPoints;  // 0 before the first platform falls, 1 afterwards
    std::vector<Engine::Rigidbody*> fences;            // 2c and 2c + 1 close what opens at checkpoint c
    std::vector<StageNode*> mapNodes;                  // the platforms, in the script's order
    std::vector<Bunzo::BunzoController*> tutorialBunzos; // 0 on the first platform, 1 and 2 on the far one

    // Readies the karts (in place, passive, bumper off) and then the platforms.
    void Setup();

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
