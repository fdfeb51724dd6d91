#pragma once
// ---------------------------------------------------------------------------
// TickPhase: the game's tick order, written once.
//
// Every gameplay system does its per-tick work in one of these phases (see
// GameTick), and the phases run in the order they are declared here, never in
// the order in which components happened to be enabled. Within one phase the
// systems run in the order they registered (karts in creation order).
//
// The fixed step runs once per 0.02 s physics step, before the engine's
// physics step and its contacts (trigger events), and holds every rule that
// decides a match, so a window and a headless run play the same:
//   - the karts move first, on the input they hold from the step before: the
//     forces they add are what the physics step that follows integrates;
//   - then the brains decide, after the karts' ground checks, so a brain sees
//     where its kart stands now; the input they set steers the next step, and
//     a power-up they ask for is used in this one;
//   - then every kart reads its input (the player's held finger or key, a
//     brain's answer) and uses and times its power-ups;
//   - then the arena crumbles and the boxes come back, after the karts, so a
//     kart's last look at the floor and a tile's drop meet in the same physics
//     step;
//   - the tutorial script watches what the step did, and the profile's
//     delayed save counts last, as it touches no rule.
// The contacts of the physics step (pushes, pick-ups, projectile hits) are
// handled by the engine's trigger events right after it, before the next step.
//
// The update pass runs once per frame, after the fixed steps and before the
// frame's routines and tweens, for what answers the frame's keys and what
// plays on by the frame's time: first the canvas and the notch bands follow
// the window (the application manager has just measured it), then the keys,
// pads and back button work the menus and the HUD's pause (a press that
// starts a fade or a tween does so before this frame's tweens advance), then
// the menu's intro arena and the lose cinematic play on.
//
// The late pass runs once per frame after the frame's routines and tweens,
// for what only shows: first the camera follows the kart where this frame
// draws it, then what faces the camera turns to where it now is, tile shading
// and the podium's idles, then the sound, which hears from the camera and
// follows the karts where this frame left them, then the focus rim, which
// follows its button where the button's tweens left it, and last analytics,
// which sends one held-back event, so nothing of the frame waits on it.
//
// Left to the engine's own frame callbacks are only its building blocks
// (particles, trails, animators), which know nothing of the game.
// ---------------------------------------------------------------------------
#include <cstddef>

namespace Scrumble::Game {

enum class TickPhase : std::size_t {
    // The fixed step.
    KartMotion,       // karts drive, steer and check the ground; falls are noticed
    ProjectileMotion, // projectiles are pushed on and sink
    Brains,           // computer karts decide their input
    Karts,            // karts use and time power-ups, turn their wheels, flap their wings
    Arena,            // tiles crumble
    PowerUps,         // boxes come back, projectiles spin
    Tutorial,         // the tutorial script
    Profile,          // the profile's delayed save
    // The update pass.
    Screen,           // the canvas and the notch bands follow the window's size
    Interface,        // keys and pads move the focus, back out of pages, pause the match
    Cinematics,       // the menu's intro arena, the lose cinematic
    // The late pass.
    Camera,           // the camera rig follows and aims
    FaceCamera,       // boxes' marks turn to the camera
    Scenery,          // tile shading, podium idles
    Sound,            // the soundscape follows the frame
    Focus,            // the focus rim follows the focused button
    Analytics,        // one held-back analytics event goes out

    Count
};

// The first phases of the update and the late pass; the phases before the update pass make up
// the fixed step.
inline constexpr TickPhase kFirstUpdatePhase = TickPhase::Screen;
inline constexpr TickPhase kFirstLatePhase = TickPhase::Camera;

} // namespace Scrumble::Game
