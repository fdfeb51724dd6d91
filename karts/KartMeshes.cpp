// The kart and its driver: body, wheel, bumper and Bunzo, each merged from the engine's shapes into one mesh.
// A kart covers a few thousand pixels of a phone screen, and eight of them are drawn every frame, so
// roundings get as many steps as their size on screen shows: big shapes more, small details fewer.
#include "karts/KartMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace Scrumble::Game::Bunzo {

using Engine::Mesh;
using Engine::MeshBuilder;

namespace {
const glm::vec4 kPaint{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kSeat{0.30f, 0.27f, 0.36f, 0.f};
const glm::vec4 kChassis{0.28f, 0.28f, 0.34f, 0.f};
const glm::vec4 kMetal{0.74f, 0.76f, 0.82f, 0.f};
const glm::vec4 kRubber{0.20f, 0.19f, 0.24f, 0.f}; // tyres too
const glm::vec4 kHub{0.90f, 0.90f, 0.93f, 0.f};
const glm::vec4 kHubCap{0.98f, 0.76f, 0.25f, 0.f};
constexpr float kPi = 3.14159265358979f;
const glm::vec4 kLamp{1.f, 0.96f, 0.75f, 0.f};
const glm::vec4 kBelly{1.f, 0.97f, 0.90f, 0.f};
const glm::vec4 kInnerEar{1.f, 0.68f, 0.74f, 0.f};
const glm::vec4 kEyeWhite{1.f, 1.f, 1.f, 0.f};
const glm::vec4 kPupil{0.12f, 0.10f, 0.16f, 0.f};
const glm::vec4 kNose{0.93f, 0.42f, 0.52f, 0.f};
const glm::vec4 kCheek{1.f, 0.62f, 0.70f, 0.f};

glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.f),
                const glm::vec3& scale = glm::vec3(1.f)) {
    // Same order as the engine's Euler angles: z, then x, then y.
    glm::mat4 m = glm::translate(glm::mat4(1.f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

void Add(Mesh& into, Mesh part, const glm::vec4& color, const glm::mat4& placement) {
    part.SetColor(color);
    into.Append(part, placement);
}

// A point on an ellipsoid's surface, seen from its centre in the direction (x, y) and forward.
glm::vec3 OnEllipsoid(const glm::vec3& center, const glm::vec3& radii, float x, float y) {
    const float forward = std::sqrt(std::max(0.f, 1.f - (x * x) / (radii.x * radii.x) - (y * y) / (radii.y * radii.y)));
    return center + glm::vec3(x, y, forward * radii.z);
}
} // namespace

glm::vec3 KartMeshes::WheelPosition(int wheel) {
    const float side = (wheel % 2 == 0) ? -1.f : 1.f;
    const float along = wheel < 2 ? 0.52f : -0.5f;
    return {side * 0.6f, kWheelRadius, along};
}

glm::vec3 KartMeshes::BumperPosition() { return {0.f, 0.32f, 0.98f}; }

glm::vec3 KartMeshes::SeatPosition() { return {0.f, 0.66f, -0.2f}; }

Mesh KartMeshes::Body() {
    Mesh m;
    const Mesh sphere = MeshBuilder::Sphere(1.f, 4, 6);
    const Mesh post = MeshBuilder::Cylinder(1.f, 1.f, 6);
    // Floor pan and the painted shell over it.
    Add(m, MeshBuilder::RoundedBox({0.92f, 0.16f, 1.5f}, 0.07f, 1), kChassis, Place({0, 0.24f, 0}));
    Add(m, MeshBuilder::RoundedBox({1.f, 0.36f, 1.1f}, 0.16f, 1), kPaint, Place({0, 0.46f, -0.06f}));
    Add(m, MeshBuilder::RoundedBox({0.8f, 0.26f, 0.6f}, 0.12f, 1), kPaint, Place({0, 0.41f, 0.62f}, {8.f, 0, 0}));
    // Side pods between the wheels, so the kart reads wide and sturdy from above.
    for (float side : {-1.f, 1.f}) {
        Add(m, MeshBuilder::RoundedBox({0.24f, 0.24f, 0.62f}, 0.1f, 1), kPaint, Place({side * 0.52f, 0.38f, 0.f}));
        Add(m, sphere, kLamp, Place({side * 0.24f, 0.46f, 0.9f}, {}, glm::vec3(0.07f)));
    }
    // Seat, engine and exhausts behind the driver.
    Add(m, MeshBuilder::RoundedBox({0.52f, 0.1f, 0.46f}, 0.04f, 1), kSeat, Place({0, 0.66f, -0.2f}));
    Add(m, MeshBuilder::RoundedBox({0.52f, 0.44f, 0.12f}, 0.05f, 1), kSeat, Place({0, 0.86f, -0.44f}, {-10.f, 0, 0}));
    Add(m, MeshBuilder::RoundedBox({0.72f, 0.3f, 0.34f}, 0.1f, 1), kMetal, Place({0, 0.62f, -0.66f}));
    for (float side : {-1.f, 1.f}) {
        Add(m, post, kRubber, Place({side * 0.2f, 0.62f, -0.86f}, {90.f, 0, 0}, {0.06f, 0.26f, 0.06f}));
    }
    // Spoiler on two posts: a painted wing that shows the skin from behind.
    for (float side : {-1.f, 1.f}) {
        Add(m, post, kRubber, Place({side * 0.3f, 0.84f, -0.72f}, {}, {0.035f, 0.36f, 0.035f}));
    }
    Add(m, MeshBuilder::RoundedBox({1.04f, 0.07f, 0.26f}, 0.03f, 1), kPaint, Place({0, 1.03f, -0.74f}, {-6.f, 0, 0}));
    // Steering wheel on its column.
    Add(m, post, kRubber, Place({0, 0.66f, 0.26f}, {-35.f, 0, 0}, {0.03f, 0.3f, 0.03f}));
    Add(m, post, kRubber, Place({0, 0.79f, 0.18f}, {-55.f, 0, 0}, {0.14f, 0.035f, 0.14f}));
    return m;
}

Mesh KartMeshes::Bumper() {
    Mesh m;
    Add(m, MeshBuilder::RoundedBox({1.26f, 0.22f, 0.26f}, 0.1f, 1), kPaint, Place({0, 0, 0}));
    // A rubber strip along the front, where karts meet.
    Add(m, MeshBuilder::RoundedBox({1.2f, 0.08f, 0.1f}, 0.035f, 1), kRubber, Place({0, 0, 0.1f}));
    return m;
}

Mesh KartMeshes::Bunzo() {
    Mesh m;
    const Mesh ball = MeshBuilder::Sphere(1.f, 6, 10);
    const Mesh small = MeshBuilder::Sphere(1.f, 5, 8);
    const Mesh tiny = MeshBuilder::Sphere(1.f, 4, 6);
    // Body and belly.
    Add(m, ball, kPaint, Place({0, 0.26f, 0}, {}, {0.3f, 0.29f, 0.27f}));
    Add(m, small, kBelly, Place({0, 0.24f, 0.12f}, {}, {0.21f, 0.21f, 0.16f}));
    // Paws reaching for the wheel.
    for (float side : {-1.f, 1.f}) {
        Add(m, tiny, kPaint, Place({side * 0.2f, 0.36f, 0.2f}, {-20.f, side * -15.f, 0}, {0.08f, 0.08f, 0.17f}));
    }
    // Head.
    const glm::vec3 head(0, 0.72f, 0.03f);
    const glm::vec3 headRadii(0.31f, 0.28f, 0.29f);
    Add(m, ball, kPaint, Place(head, {}, headRadii));
    // Long ears, leaning out a little, pink inside.
    for (float side : {-1.f, 1.f}) {
        const glm::vec3 ear(side * 0.14f, 1.05f, -0.03f);
        Add(m, small, kPaint, Place(ear, {0, 0, side * -14.f}, {0.08f, 0.25f, 0.065f}));
        Add(m, tiny, kInnerEar, Place(ear + glm::vec3(side * 0.004f, 0.01f, 0.04f), {0, 0, side * -14.f}, {0.045f, 0.18f, 0.03f}));
    }
    // Big friendly eyes, nose and cheeks sit on the face's surface.
    for (float side : {-1.f, 1.f}) {
        const glm::vec3 eye = OnEllipsoid(head, headRadii, side * 0.11f, 0.05f);
        Add(m, tiny, kEyeWhite, Place(eye - glm::vec3(0, 0, 0.015f), {}, {0.075f, 0.085f, 0.045f}));
        Add(m, tiny, kPupil, Place(eye + glm::vec3(side * 0.004f, -0.004f, 0.02f), {}, {0.048f, 0.056f, 0.03f}));
        Add(m, tiny, kEyeWhite, Place(eye + glm::vec3(side * -0.012f, 0.02f, 0.046f), {}, glm::vec3(0.016f)));
        const glm::vec3 cheek = OnEllipsoid(head, headRadii, side * 0.19f, -0.07f);
        Add(m, tiny, kCheek, Place(cheek - glm::vec3(0, 0, 0.012f), {0, side * 30.f, 0}, {0.055f, 0.035f, 0.02f}));
    }
    const glm::vec3 nose = OnEllipsoid(head, headRadii, 0.f, -0.03f);
    Add(m, tiny, kNose, Place(nose + glm::vec3(0, 0, 0.008f), {}, {0.05f, 0.036f, 0.036f}));
    return m;
}

Mesh KartMeshes::Wheel(float radius, float width, int segments) {
    // Built along y, then laid on its side so the axle is the x axis.
    const glm::mat4 onSide = glm::rotate(glm::mat4(1.f), kPi * 0.5f, glm::vec3(0, 0, 1));
    Mesh m;
    Mesh tyre = MeshBuilder::Cylinder(radius, width, segments);
    tyre.SetColor(kRubber);
    m.Append(tyre, onSide);
    Mesh hub = MeshBuilder::Cylinder(radius * 0.55f, width * 1.12f, segments);
    hub.SetColor(kHub);
    m.Append(hub, onSide);
    Mesh cap = MeshBuilder::Cylinder(radius * 0.22f, width * 1.24f, std::max(segments / 2, 6));
    cap.SetColor(kHubCap);
    m.Append(cap, onSide);
    return m;
}

} // namespace Scrumble::Game::Bunzo
