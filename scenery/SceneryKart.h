#pragma once
// ---------------------------------------------------------------------------
// SceneryKart: a kart of the cinematics — the same shell, wheels, bumper and
// Bunzo at the wheel as a kart of a match, with none of its physics or
// gameplay. Whoever plays the cinematic places the kart's root on the
// ground and calls Drive and SetPose every frame; the kart turns that into
// wheels rolling and steering, the body leaning into turns, Bunzo bobbing in
// his seat, and hops, tilts and wobbles of the whole body.
//
// The root stays on the ground; the body ("Model") moves above it, so the
// kart's blob shadow can stay put and shrink while the body is in the air.
// Built kart by kart in code (Build), it can also be copied: its parts are
// references into its own hierarchy.
// ---------------------------------------------------------------------------
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class SceneryKart : public Engine::Behaviour<SceneryKart> {
public:
    // The kart meshes are about 1.6 long; match karts are scaled to this size.
    static constexpr float kModelScale = 2.8f;
    // Half the kart's length: karts closer than twice this touch.
    static constexpr float kRadius = 2.2f;

    // How the body stands above the root this frame, on top of driving.
    struct Pose {
        float lift = 0.f;    // height above the ground
        float pitch = 0.f;   // degrees, nose down positive
        float roll = 0.f;    // degrees about the forward axis
        float yaw = 0.f;     // degrees added to the root's heading (wobbles and spins)
    };

    struct BuildOptions {
        std::shared_ptr<Engine::Material> skin;
        // World height of the ground under the kart for its blob shadow; none: no shadow.
        std::optional<float> shadowGround;
        // The kart's parts take on the water's colour as they sink below the water line.
        bool sinksIntoWater = false;
        // A puff at the nose for bumps.
        bool withBumpPuff = false;
    };

    Engine::Transform* model = nullptr;            // the body above the root
    Engine::Transform* driver = nullptr;           // Bunzo in his seat
    std::vector<Engine::Transform*> wheels;        // front left, front right, rear left, rear right
    Engine::MeshRenderer* shell = nullptr;         // the painted shell
    Engine::ParticleSystem* bumpPuff = nullptr;    // optional

    // A kart under `parent` (local placement zero), named "SceneryKart".
    static SceneryKart* Build(Engine::Transform* parent, const BuildOptions& options);

    // Rolls the wheels by `speed` × dt, steers the front ones and leans the body by `turn` (-1..1).
    void Drive(float dt, float speed, float turn);
    void SetPose(const Pose& pose);

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Apply();

    Pose _pose;
    float _lean = 0.f;       // smoothed lean into the turn, degrees
    float _steer = 0.f;      // front wheels, degrees
    float _wheelAngle = 0.f; // degrees rolled
    float _bobPhase = 0.f;   // Bunzo's bob, radians
    glm::vec3 _seat{0.f};    // Bunzo's rest position in the model
};

} // namespace Scrumble::Game
