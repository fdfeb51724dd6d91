#pragma once
// ---------------------------------------------------------------------------
// IntroArena: the computer karts that drive and bump on the little arena
// behind the main menu.
//
// Each kart cruises from tile to tile of the arena, turning at a limited
// rate like a real kart. Every few seconds one kart picks another and
// charges it; karts that touch bump: the one that was hit is shoved away
// along the line between them and hops, both wobble, and a puff flies from
// the bumper. Karts never leave the tiles — a kart that would slide over the
// edge stops there and heads back to the middle — so the show goes on for as
// long as the menu is open. It is pure scenery: no physics, no gameplay
// events, nothing the match state controls, and chance comes from its own
// generator with a fixed seed, so the intro plays the same way every time
// it is shown and never touches the game's random sequence.
//
// Enabling restarts the show from its opening positions. Positions are in
// this object's frame, where tile (q, r) stands at HexLayout::Center and the
// kart roots stand on the tile tops at `groundHeight`.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "arena/HexCoordinates.h"
#include "engine/Component.h"
#include "engine/Random.h"

namespace Scrumble::Game {

class SceneryKart;

class IntroArena : public Engine::Behaviour<IntroArena> {
public:
    static constexpr std::uint64_t kSeed = 0x1A7E0DE5;

    std::vector<SceneryKart*> karts;          // the karts that play
    std::vector<HexCoordinates> tiles;        // the arena; karts stay on these
    std::vector<HexCoordinates> waypoints;    // tiles karts drive to (away from the edge)
    float groundHeight = 0.f;                 // tile tops in this object's frame
    float cruiseSpeed = 8.f;                  // units per second
    float chargeSpeed = 12.f;                 // while charging another kart
    float turnRate = 120.f;                   // degrees per second at full lock
    float bumpSpeed = 11.f;                   // shove given to a kart that is hit
    float edgeMargin = 1.4f;                  // how far inside a tile's rim a kart's centre stays
    float minChargeInterval = 2.f;            // seconds between charges
    float maxChargeInterval = 3.5f;

    // One kart as the show sees it, for tests and tools.
    struct KartState {
        glm::vec2 position{0.f}; // x, z
        float heading = 0.f;     // degrees, 0 faces +z, positive turns right
        float speed = 0.f;
        glm::vec2 shove{0.f};    // sliding from a bump, decays
        float hop = 0.f;         // height of the body above the ground
        float hopSpeed = 0.f;
        float wobble = 0.f;      // yaw wobble, degrees
        float wobbleSpeed = 0.f;
        float turn = 0.f;        // -1..1, this frame's steering
        float cooldown = 0.f;    // seconds until it can bump again
        glm::vec2 waypoint{0.f};
        int chasing = -1;        // index of the kart it charges, -1 when cruising
        float chaseTime = 0.f;
    };

    // Back to the opening positions.
    void Restart();
    // Advances the show by dt seconds (every frame does so by its own length).
    void Step(float dt);
    // True when the point (x, z in this frame) is on the arena, at least `margin` inside its rim.
    bool IsOnArena(glm::vec2 point, float margin) const;

    const std::vector<KartState>& States() const { return _states; }
    int BumpCount() const { return _bumps; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // One frame of the show (the tick list's cinematics phase).
    void StepFrame();
    glm::vec2 PickWaypoint(glm::vec2 from);
    void Steer(KartState& kart, float dt);
    void Move(KartState& kart, float dt);
    void Bump(KartState& a, KartState& b, std::size_t ia, std::size_t ib);
    void MaybeStartCharge(float dt);
    void Show(std::size_t index, float dt);

    std::vector<KartState> _states;
    Engine::Random _random{kSeed};
    float _nextCharge = 0.f;
    int _bumps = 0;
};

} // namespace Scrumble::Game
