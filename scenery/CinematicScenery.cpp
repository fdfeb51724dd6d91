/*
 * Assembles the cinematic stage: one root with the sea and three sets, all sharing the same
 * camera.
 */
#include "scenery/CinematicScenery.h"

#include "camera/CinematicStage.h"
#include "scenery/SceneryShapes.h"
#include "engine/GameObject.h"

namespace Scrumble::Game {

CinematicStage* CinematicScenery::BuildStage(Engine::Transform* parent, Engine::Camera* cinematicCamera) {
    Engine::GameObject* root = Engine::GameObject::Create("CinematicStage", parent);
    // Placed before the sets are built, because BuildIntro reads the stage's world height for its
    // kart shadows.
    root->transform().SetPosition(kStageOrigin);
    SceneryShapes::Sea(&root->transform());
    auto* stage = root->AddComponent<CinematicStage>();
    stage->intro = BuildIntro(&root->transform(), cinematicCamera);
    stage->win = BuildWin(&root->transform(), cinematicCamera);
    stage->lose = BuildLose(&root->transform(), cinematicCamera);
    // Comes last: the sets are built inactive and must be wired first.
    stage->ChangeCinematic(CinematicStage::CinematicState::Intro);
    return stage;
}

} // namespace Scrumble::Game
