#pragma once
// ---------------------------------------------------------------------------
// KartMeshes: the kart and Bunzo, its driver, built from the engine's shapes.
//
// The kart faces +z with its ground at y = 0; it is about 1.1 wide and 1.6
// long. Its parts are separate meshes, so the wheels can turn and Bunzo can
// bob on his own: wheels belong at WheelPosition, the bumper bar at
// BumperPosition, Bunzo at SeatPosition. Painted parts (vertex alpha 1) take
// their material's colour and pattern, the seat, trims and tyres keep their
// own (see Engine::MeshBuilder for the paint mask).
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Scrumble::Game::Bunzo {

class KartMeshes {
public:
    // The shell (painted), floor pan, seat, engine, spoiler and steering wheel.
    static Engine::Mesh Body();
    static glm::vec3 WheelPosition(int wheel); // 0 front left, 1 front right, 2 rear left, 3 rear right
    static constexpr float kWheelRadius = 0.27f;
    static constexpr float kWheelWidth = 0.22f;
    static glm::vec3 BumperPosition();
    static glm::vec3 SeatPosition(); // where Bunzo sits
    // Tyre around the x axis (the axle), with a raised light hub on both sides; not painted.
    static Engine::Mesh Wheel(float radius, float width, int segments);
    // A chunky rounded bar across the kart's nose, painted.
    static Engine::Mesh Bumper();
    // Bunzo, the round friendly driver: body, head, long ears, eyes, nose, cheeks and paws, facing
    // +z with his seat at the origin. Fur is painted (a light material gives him his colour).
    static Engine::Mesh Bunzo();
};

} // namespace Scrumble::Game::Bunzo
