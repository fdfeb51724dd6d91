#pragma once
// ---------------------------------------------------------------------------
// PowerUpBox: a pick-up box in an arena. While available it floats (the
// model bobs), its cube spins and its question mark faces the game camera;
// a kart that drives into its trigger takes it (UseBox): the box hides,
// bursts and comes back after powerUpBoxRespawnTime seconds of frame time,
// whatever the match state. Which power-up the kart receives is the kart's
// business; a kart that already holds one still uses the box up.
//
// The object that carries the box also carries its trigger and the tag
// "PowerUpBox": the kart looks the box up on the collider's object.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/tween/Tween.h"

namespace Scrumble::Game {

class PowerUpBox : public Engine::Behaviour<PowerUpBox> {
public:
    static constexpr const char* kTag = "PowerUpBox";
    static constexpr float kBobHeight = 1.f;      // the model's local y at the top of the bob
    static constexpr float kBobSeconds = 2.f;     // one way
    static constexpr float kSpinSeconds = 3.f;    // one full turn

    Engine::GameObject* model = nullptr;          // the visible box; hidden while used up
    Engine::GameObject* cubeModel = nullptr;      // spins
    Engine::GameObject* interrogation = nullptr;  // faces the game camera
    Engine::BoxCollider* trigger = nullptr;       // off while used up
    Engine::ParticleSystem* pickUpVFX = nullptr;  // played when taken

    PowerUpBox() = default;
    // A copy has its own animations, started when it first comes alive.
    PowerUpBox(const PowerUpBox& other);

    // A kart drove into the box.
    void UseBox();

    // The box can be taken.
    bool IsAvailable() const { return _isActive; }
    float RespawnTimer() const { return respawnTimer; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void DoUpdate();
    void DoLateUpdate();
    void StartAnimations();
    void FaceCamera();

    bool _isActive = true;
    float respawnTimer = 0.f;
    float _modelBaseY = 0.f;
    bool _started = false;
    Engine::Tween moveTween;
    Engine::Tween rotationTween;
};

} // namespace Scrumble::Game
