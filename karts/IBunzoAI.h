#pragma once
// ---------------------------------------------------------------------------
// IBunzoAI: a brain that steers one computer kart. The AI manager asks it
// once per frame while the kart may move; the brain answers with a
// direction and a power-up request and never touches the kart itself.
// Brains are created by their full class name (BunzoAIConfiguration).
// ---------------------------------------------------------------------------
#include <optional>
#include <string>

#include "karts/BunzoAIInputData.h"
#include "karts/BunzoAIOutputData.h"

namespace Scrumble::Game::AI {

class IBunzoAI {
public:
    virtual ~IBunzoAI() = default;
    // The brain's display name; the shipped brains have none.
    virtual std::optional<std::string> AIName() const = 0;
    virtual BunzoAIOutputData ProcessAI(const BunzoAIInputData& inputData) = 0;
};

} // namespace Scrumble::Game::AI
