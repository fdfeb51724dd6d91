#pragma once
// ---------------------------------------------------------------------------
// RankingScene: where the scene keeps its podiums — the menu's podium, the
// effect that plays around the podiums, and the podiums of a ranking, one
// per place. It only groups the references for whoever presents a ranking;
// it has no behaviour of its own.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/Component.h"

namespace Scrumble::Game {

class Podium;

class RankingScene : public Engine::Behaviour<RankingScene> {
public:
    Podium* menuPodium = nullptr;          // the podium shown behind the menu
    Engine::GameObject* podiumVFX = nullptr; // the effect around the podiums
    std::vector<Podium*> podiums;          // the podiums of a ranking

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
