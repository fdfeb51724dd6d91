#pragma once
// ---------------------------------------------------------------------------
// KartTemplates: the kart object templates "Karts/Player" and "Karts/AI",
// built in code. Both share one hierarchy and differ only in the controller
// on the kart object (and the player's name label):
//
//   PlayerBunzo / AIBunzo         template root, where the kart is created
//     Kart                        the controller; trigger sphere on layer 11
//       VehicleModel              the visible kart (vehicleModel), below the sphere's centre
//         Container               yawed into turns
//           Body                  leaned into turns; the shell, Bunzo, wheels
//           Smoke, trails, sparks, boost and power-up effects
//         Bumper                  Bumper, trigger box, tag "Bumper", layer CollisionLayers::kBumper
//       Canvas                    faces the camera: name label, tutorial arrow
//       ShadowProjector           blob shadow, shown while flying from a jump
//     Sphere                      Rigidbody and the solid sphere that actually moves
//     WaterSplash                 the splash; outside the kart object so that it plays on
//                                 after the fallen kart is switched off
//
// The kart object comes first under the root (the AI manager finds the
// controller on child 0). The sphere slides rather than rolls (rotation
// frozen, no friction of its own) so that its speed is set by the drive
// force, the floor's friction and drag alone. The sphere has no drag of its
// own: the controller brakes only its horizontal velocity
// (BunzoController::kHorizontalDrag), so that a kart tops out near
// maxSpeed, (maxSpeed - 2.9) / kHorizontalDrag, and a kart that leaves the
// floor falls under gravity alone. The sphere and the bumper sit on
// layers of their own (CollisionLayers::kKartSphere, CollisionLayers::kBumper), never the kart layer.
// ---------------------------------------------------------------------------
#include "engine/EngineForward.h"

namespace Scrumble::Game::Bunzo {

class BunzoController;

class KartTemplates {
public:
    KartTemplates() = delete;

    static constexpr const char* kPlayerPath = "Karts/Player";
    static constexpr const char* kAIPath = "Karts/AI";

    // Registers both templates (again, harmlessly, if already registered).
    static void Register();

    static Engine::GameObject* BuildPlayer(Engine::Transform* parent);
    static Engine::GameObject* BuildAI(Engine::Transform* parent);

private:
    enum class Driver { Player, AI };
    static Engine::GameObject* Build(Engine::Transform* parent, Driver driver);
    // The visible kart under `vehicleModel`, wiring the controller's visual parts.
    static void BuildVisuals(BunzoController& controller, Engine::Transform& vehicleModel);
    // The effects under the container, wiring the controller's effect parts.
    static void BuildEffects(BunzoController& controller, Engine::Transform& container);
    static void BuildAnimator(BunzoController& controller);
};

} // namespace Scrumble::Game::Bunzo
