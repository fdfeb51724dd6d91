/*
 * Readies the practice karts and platforms for the script, and redirects the stage's pointers when
 * its hierarchy is cloned.
 */
#include "tutorial/TutorialStage.h"

#include "arena/StageNode.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"
#include "powerups/PowerUpBox.h"

namespace Scrumble::Game {

void TutorialStage::Setup() {
    for (Bunzo::BunzoController* kart : tutorialBunzos) {
        // Both fields are set before Setup, so it starts from a kart with default data and no
        // automatic movement.
        kart->autoMove = false;
        kart->bunzoData = Bunzo::BunzoData();
        kart->Setup(&kart->transform());
        // Setup switches the bumper on for a match; a practice kart never pushes back.
        kart->bumper->gameObject()->SetActive(false);
    }
    for (StageNode* node : mapNodes) node->Setup();
}

void TutorialStage::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(powerUpBox);
    // The loops take each entry by reference so that Remap rewrites the list itself, not a copy.
    for (Engine::Transform*& checkpoint : bunzoCheckPoints) map.Remap(checkpoint);
    for (Engine::Rigidbody*& fence : fences) map.Remap(fence);
    for (StageNode*& node : mapNodes) map.Remap(node);
    for (Bunzo::BunzoController*& kart : tutorialBunzos) map.Remap(kart);
}

} // namespace Scrumble::Game
