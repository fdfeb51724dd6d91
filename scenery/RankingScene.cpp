/*
 * Remaps the menu podium, the effect and each listed podium for a copied scene.
 */
#include "scenery/RankingScene.h"

#include "scenery/Podium.h"

namespace Scrumble::Game {

void RankingScene::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(menuPodium, podiumVFX);
    for (Podium*& podium : podiums) map.Remap(podium);
}

} // namespace Scrumble::Game
