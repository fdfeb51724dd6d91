#pragma once
// ---------------------------------------------------------------------------
// TutorialStagePlatform: lets a whole platform of the tutorial darken as it
// crumbles.
//
// A StageNode darkens one renderer (its `mr`); a tutorial platform is one
// StageNode over several tiles, so after each frame's work this copies the
// node's "_Breaking" value from that renderer to every tile of the platform.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class StageNode;

class TutorialStagePlatform : public Engine::Behaviour<TutorialStagePlatform> {
public:
    StageNode* node = nullptr;                 // the platform's node; its mr is the first tile
    std::vector<Engine::MeshRenderer*> tiles;  // every tile renderer of the platform

    void DoLateUpdate();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
