/*
 * Gathers view and speed figures over the frames of a match. Reset clears the counters, Sample
 * adds one frame to them, and the getters can be read at any point for the figures so far.
 */
#include "main/MatchReportSampler.h"

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "karts/BunzoController.h"

namespace Scrumble {

namespace {
// Compares in clip space without dividing by w: with w = 4, an x of 3 is inside and an x of 5 is
// outside. A w of zero or less is rejected first, as such a point is not in front of a perspective
// camera.
bool InFrustum(const Engine::Camera& camera, const glm::vec3& point) {
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(point, 1.f);
    if (clip.w <= 0.f) return false;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
}
} // namespace

void MatchReportSampler::Reset() {
    _frames = 0;
    _inView = 0;
    _topSpeed = 0.0;
}

// Null entries and inactive karts are skipped; at equal distances the earlier one in the list
// stays nearest.
void MatchReportSampler::Sample(const Game::Bunzo::BunzoController& player,
                                const std::vector<const Game::Bunzo::BunzoController*>& opponents,
                                const Engine::Camera* camera) {
    const glm::vec3 own = player.transform().Position();
    const Game::Bunzo::BunzoController* nearest = nullptr;
    float nearestDistance = 0.f;
    for (const Game::Bunzo::BunzoController* other : opponents) {
        if (!other || !other->gameObject()->ActiveInHierarchy()) continue; // fallen
        const float distance = glm::distance(other->transform().Position(), own);
        if (!nearest || distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    // Frames without a live opponent are left out of the share altogether, while a frame with an
    // opponent but no camera counts as not in view.
    if (nearest) {
        ++_frames;
        if (camera && InFrustum(*camera, nearest->transform().Position())) ++_inView;
    }
    if (player.CruisingOnFlatFloor()) {
        // Height is dropped, so a velocity of (3, 9, 4) counts as 5.
        const glm::vec3 v = player.myRb->Velocity();
        _topSpeed = std::max(_topSpeed, static_cast<double>(glm::length(glm::vec2(v.x, v.z))));
    }
}

double MatchReportSampler::OpponentInViewShare() const {
    return _frames > 0 ? static_cast<double>(_inView) / static_cast<double>(_frames) : 0.0;
}

} // namespace Scrumble
