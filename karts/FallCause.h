#pragma once
// ---------------------------------------------------------------------------
// FallCause: why a kart went into the water, as a match report counts it.
// A hit (a shove by another kart, a projectile, a trampoline) within the last
// kHitSeconds before the kart lost the floor is the cause (a kart may hang on
// a tile's rim for a while before it counts as fallen); so is touching another
// kart within kHitSeconds of losing the floor or after it (riding on a kart,
// being carried off by one): that is a Push; else the tile under the kart
// dropped within the last kCrumbleSeconds (Crumble); else the kart drove off
// by itself (Self).
// ---------------------------------------------------------------------------
#include <string_view>

namespace Scrumble::Game::Bunzo {

enum class FallCause { Push, Projectile, Trampoline, Crumble, Self };

inline constexpr float kHitSeconds = 2.f;
inline constexpr float kCrumbleSeconds = 1.f;

inline constexpr std::string_view FallCauseName(FallCause cause) {
    switch (cause) {
    case FallCause::Push: return "push";
    case FallCause::Projectile: return "projectile";
    case FallCause::Trampoline: return "trampoline";
    case FallCause::Crumble: return "crumble";
    case FallCause::Self: return "self";
    }
    return "self";
}

} // namespace Scrumble::Game::Bunzo
