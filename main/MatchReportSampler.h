#pragma once
// ---------------------------------------------------------------------------
// MatchReportSampler: the per-frame figures of a match report. Each frame of
// play it notes whether the nearest live computer kart is inside the game
// camera's view (its real frustum: the point of the kart's centre within the
// clip volume of the camera's view and projection) and the player's
// horizontal speed while the kart cruises on flat floor with no boost, push
// or hill behind it.
// ---------------------------------------------------------------------------
#include <vector>

namespace Engine {
class Camera;
}

namespace Scrumble::Game::Bunzo {
class BunzoController;
}

namespace Scrumble {

class MatchReportSampler {
public:
    void Reset();
    // One frame of play: the player's kart, the computer karts, and the camera drawing the match.
    void Sample(const Game::Bunzo::BunzoController& player,
                const std::vector<const Game::Bunzo::BunzoController*>& opponents, const Engine::Camera* camera);

    // The share of sampled frames with the nearest live opponent in view (0 with no frames).
    double OpponentInViewShare() const;
    double TopSpeed() const { return _topSpeed; }

private:
    int _frames = 0;
    int _inView = 0;
    double _topSpeed = 0.0;
};

} // namespace Scrumble
