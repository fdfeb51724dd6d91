/*
 * Assembles a kart for show out of shared meshes and poses it by code. Build makes a root, a
 * scaled model under it and the parts under that, with optional shadow, bump puff and water
 * tinting. Drive advances the wheel, steering, lean and bob state, while SetPose stores a pose
 * from outside; both end in Apply, which writes the two together to the transforms. Neither moves
 * the root, so travelling through the scene is left to the caller.
 */
#include "scenery/SceneryKart.h"

#include <cmath>

#include "look/ParticleLooks.h"
#include "scenery/ObjectWHeightToShader.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MaterialLibrary.h"
#include "karts/KartMeshes.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

namespace {
constexpr float kMaxSteer = 28.f;     // front wheel angle at full turn, degrees
constexpr float kMaxLean = 9.f;       // body roll at full turn, degrees
constexpr float kLeanRate = 6.f;      // how fast the lean follows the turn, per second
constexpr float kBobPerUnit = 0.9f;   // Bunzo's bob, radians per unit driven
constexpr float kBobHeight = 0.02f;   // in model units

// The meshes every scenery kart shares, made once per world's first kart.
struct KartParts {
    std::shared_ptr<Engine::Mesh> body = std::make_shared<Engine::Mesh>(Bunzo::KartMeshes::Body());
    std::shared_ptr<Engine::Mesh> wheel = std::make_shared<Engine::Mesh>(
        Bunzo::KartMeshes::Wheel(Bunzo::KartMeshes::kWheelRadius, Bunzo::KartMeshes::kWheelWidth, 12));
    std::shared_ptr<Engine::Mesh> bumper = std::make_shared<Engine::Mesh>(Bunzo::KartMeshes::Bumper());
    std::shared_ptr<Engine::Mesh> bunzo = std::make_shared<Engine::Mesh>(Bunzo::KartMeshes::Bunzo());
};

// The local static is made on the first call and kept until the program ends, so later karts reuse
// the same meshes.
const KartParts& Meshes() {
    static const KartParts meshes;
    return meshes;
}

Engine::GameObject* Part(const char* name, Engine::Transform* parent, const std::shared_ptr<Engine::Mesh>& mesh,
                         std::shared_ptr<Engine::Material> material, const glm::vec3& localPosition, bool sinks) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    auto* renderer = go->AddComponent<Engine::MeshRenderer>(mesh, std::move(material));
    // Each sinking part gets its own height component, so a tilted kart changes colour part by
    // part. Setting `mr` after adding it is enough, as the component checks the pointer on every
    // tick.
    if (sinks) go->AddComponent<ObjectWHeightToShader>()->mr = renderer;
    return go;
}
} // namespace

SceneryKart* SceneryKart::Build(Engine::Transform* parent, const BuildOptions& options) {
    auto& library = Engine::MaterialLibrary::Current();
    const KartParts& meshes = Meshes();
    Engine::GameObject* root = Engine::GameObject::Create("SceneryKart", parent);
    auto* kart = root->AddComponent<SceneryKart>();

    // The scale sits on this child, not on the root, so things hung on the root keep plain units.
    Engine::GameObject* model = Engine::GameObject::Create("Model", &root->transform());
    model->transform().SetLocalScale(glm::vec3(kModelScale));
    kart->model = &model->transform();

    const bool sinks = options.sinksIntoWater;
    auto skin = options.skin ? options.skin : library.Get("skin_red");
    kart->shell = Part("Shell", kart->model, meshes.body, skin, glm::vec3(0.f), sinks)->GetComponent<Engine::MeshRenderer>();
    kart->driver = &Part("Bunzo", kart->model, meshes.bunzo, library.Get("bunzo"), Bunzo::KartMeshes::SeatPosition(),
                         sinks)->transform();
    // Kept as the rest position that Apply adds the bob to.
    kart->_seat = Bunzo::KartMeshes::SeatPosition();
    // The order matters: Apply steers the first two entries of `wheels`, and the index also picks
    // the place from WheelPosition.
    const char* wheelNames[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    for (int i = 0; i < 4; ++i) {
        kart->wheels.push_back(&Part(wheelNames[i], kart->model, meshes.wheel, library.Get("wheel"),
                                     Bunzo::KartMeshes::WheelPosition(i), sinks)->transform());
    }
    Part("BumperBar", kart->model, meshes.bumper, library.Get("bumper"), Bunzo::KartMeshes::BumperPosition(), sinks);

    // The ground height is captured by value, so the provider does not depend on `options`
    // outliving this call.
    if (options.shadowGround) {
        auto* shadow = model->AddComponent<Engine::BlobShadow>();
        shadow->radius = 3.8f; // wide enough to show around the kart, as the disc fades out to its rim
        shadow->maxDistance = 6.f;
        // A fixed ground: cinematics have no colliders for the physics' ground to find.
        shadow->groundProvider = [ground = *options.shadowGround](glm::vec3) { return std::optional<float>(ground); };
    }
    if (options.withBumpPuff) {
        // Hung on the root, so the puff neither scales with the model nor tilts with its pose.
        Engine::GameObject* puff = Engine::GameObject::Create("BumpPuff", &root->transform());
        puff->transform().SetLocalPosition({0.f, 1.f, kRadius});
        kart->bumpPuff = puff->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Burst));
    }
    return kart;
}

void SceneryKart::Drive(float dt, float speed, float turn) {
    turn = glm::clamp(turn, -1.f, 1.f);
    const float wheelRadius = Bunzo::KartMeshes::kWheelRadius * kModelScale;
    // Rolling without slipping: distance over radius is the angle in radians, so driving one wheel
    // radius turns the wheel about 57.3 degrees. Reversing makes the angle negative, and fmod
    // keeps it within a turn either way, which preserves float precision on long drives.
    _wheelAngle = std::fmod(_wheelAngle + glm::degrees(speed * dt / wheelRadius), 360.f);
    _steer = kMaxSteer * turn;
    // Closes a share of the gap per call: at dt = 1/60 that is 6/60 = 0.1, so a full turn from
    // rest leans 0.9, then 1.71 degrees, towards 9. The clamp stops a frame longer than 1/6 s from
    // overshooting.
    _lean += (kMaxLean * turn - _lean) * glm::clamp(kLeanRate * dt, 0.f, 1.f);
    // Uses distance without its sign, so the bob also runs forward in reverse. One full bob takes
    // 2π / 0.9, about 7 units.
    _bobPhase = std::fmod(_bobPhase + std::abs(speed) * dt * kBobPerUnit, 6.2831853f);
    Apply();
}

void SceneryKart::SetPose(const Pose& pose) {
    _pose = pose;
    Apply();
}

// Writes the whole state each time, so Drive keeps the last pose and SetPose keeps the last lean,
// steering and bob.
void SceneryKart::Apply() {
    if (model) {
        model->SetLocalPosition({0.f, _pose.lift, 0.f});
        // The driving lean adds to the pose's roll: a roll of 10 with a lean of 9 shows 19
        // degrees.
        model->SetLocalRotation(Engine::EulerToQuat({_pose.pitch, _pose.yaw, _pose.roll + _lean}));
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]) continue;
        const float steer = i < 2 ? _steer : 0.f;
        wheels[i]->SetLocalRotation(Engine::EulerToQuat({_wheelAngle, steer, 0.f}));
    }
    // The offset is in model units, so the model's scale enlarges the bob too.
    if (driver) driver->SetLocalPosition(_seat + glm::vec3(0.f, kBobHeight * std::sin(_bobPhase), 0.f));
}

void SceneryKart::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(model, driver);
    for (Engine::Transform*& wheel : wheels) map.Remap(wheel);
    map.Remap(shell, bumpPuff);
}

} // namespace Scrumble::Game
