#pragma once
// ---------------------------------------------------------------------------
// BunzoAIInputData: what a brain sees of the world in one frame — a snapshot
// of its own kart and of the other karts (the computer karts that may move,
// then the player's). The AI manager keeps one and refills it for every
// decision, so a steady frame allocates nothing; a brain must not keep a
// reference to it past its ProcessAI call.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Structs.h"

namespace Scrumble::Game::Bunzo {
class BunzoController;
}

namespace Scrumble::Game::AI {

class BunzoAIInputData {
public:
    // One kart as a brain sees it.
    class BunzoAIData {
    public:
        BunzoAIData() = default;
        // Copies the kart's id, its kart object's world position and rotation, its sphere's
        // velocity and the power-up it holds: what anyone watching the kart can see.
        explicit BunzoAIData(const Bunzo::BunzoController& controller);

        std::int32_t bunzoId = -1;
        glm::vec3 bunzoPosition{0.f};
        glm::quat bunzoRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 bunzoVelocity{0.f};
        Structs::PowerUpType powerUpType = Structs::PowerUpType::None; // held or running
        bool powerUpRunning = false;
    };

    BunzoAIInputData() = default;
    BunzoAIInputData(const BunzoAIData& currentBunzoAI, std::vector<BunzoAIData> otherBunzos)
        : currentBunzoAI(currentBunzoAI), otherBunzos(std::move(otherBunzos)) {}

    BunzoAIData currentBunzoAI;            // the kart being decided for
    std::vector<BunzoAIData> otherBunzos;  // the other karts
};

} // namespace Scrumble::Game::AI
