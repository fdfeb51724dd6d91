#pragma once
// ---------------------------------------------------------------------------
// PhysicMaterial: how a collider's surface meets another one.
//
// When two solid colliders touch, the contact uses the average of their
// frictions and the average of their bouncinesses (the usual default of game
// engines), so a slippery floor stays slippery under any kart.
// ---------------------------------------------------------------------------

namespace Engine {

struct PhysicMaterial {
    float friction = 0.6f;   // 0 slides freely; 1 and above grips hard
    float bounciness = 0.f;  // 0 no bounce, 1 keeps the whole approach speed
};

} // namespace Engine
