#pragma once
// ---------------------------------------------------------------------------
// CinematicScenery: builds the cinematic stage — the sea and the three sets
// that the CinematicStage switches between — and the podium model.
//
//   CinematicStage         CinematicStage; kStageOrigin, far from any arena
//     Sea                  the water under every set
//     Intro                a small arena of 17 tiles where four computer karts
//                          drive and bump (IntroArena), seen from behind its
//                          -z side with a slow sway (CinematicShot)
//     Win                  the winner's podium rising from the sea amid a ring
//                          of tiles, Bunzo celebrating, confetti (WinCelebration;
//                          RankingScene names the podium and the confetti)
//     Lose                 broken tiles, the rival hopping on the last one,
//                          Bunzo's kart sinking (LoseSinking)
//
// The sets share one place; only one is active at a time (the intro at
// first). Every set carries the shot that frames it for the cinematic
// camera. The stage stands kStageOrigin away from the arenas, beyond the
// game camera's far plane and behind its back, and is made of plain
// renderers only — no colliders, no gameplay components — so nothing of a
// match ever meets it. Its sea surface is at the world's water line
// (height 0), as the sinking shader expects.
//
// Built in place, in the current world; not meant to be copied as a template.
// ---------------------------------------------------------------------------
#include <memory>

#include <glm/glm.hpp>

#include "engine/EngineForward.h"

namespace Scrumble::Game {

class CinematicStage;
class Podium;

class CinematicScenery {
public:
    CinematicScenery() = delete;

    static constexpr glm::vec3 kStageOrigin{0.f, 0.f, -1000.f};

    // The whole stage under `parent`, at kStageOrigin; its shots drive `cinematicCamera`.
    static CinematicStage* BuildStage(Engine::Transform* parent, Engine::Camera* cinematicCamera);

    // One set under `stage`, built inactive (the stage switches it on).
    static Engine::GameObject* BuildIntro(Engine::Transform* stage, Engine::Camera* cinematicCamera);
    static Engine::GameObject* BuildWin(Engine::Transform* stage, Engine::Camera* cinematicCamera);
    static Engine::GameObject* BuildLose(Engine::Transform* stage, Engine::Camera* cinematicCamera);

    // A podium under `parent`, hidden until shown: a block `height` tall whose top is the local
    // origin once risen, a kart on it in `kartSkin`, the labels' canvas above, and the animator of
    // Bunzo's jump and celebrations. `playerSkin` and `playerPodiumSkin` fill the podium's fields.
    static Podium* BuildPodium(Engine::Transform* parent, float height, std::shared_ptr<Engine::Material> kartSkin,
                               std::shared_ptr<Engine::Material> playerSkin,
                               std::shared_ptr<Engine::Material> playerPodiumSkin);
    // The player's skin as the podium shows it: the same colour with a golden trim.
    static std::shared_ptr<Engine::Material> PodiumSkin(const std::shared_ptr<Engine::Material>& skin);
};

} // namespace Scrumble::Game
