#pragma once
// ---------------------------------------------------------------------------
// InterfaceActions: the menus' actions of one frame, from keys and pads.
//
//   Up/Down/Left/Right  the arrow keys, the D-pad, the left stick pushed past
//                       half way; held, they repeat (first after
//                       kFirstRepeat, then every kRepeat seconds of real
//                       time, since the pause stops game time). The stick
//                       lets go below kStickRelease, so a stick hovering
//                       near half way does not flicker.
//   Next/Previous       Tab, Shift+Tab
//   Press               Return, Space, pad A
//   Back                Escape, the back key, pad B
//   Pause               pad Start
// Each is true for the one frame it fires. InputSystem feeds this once a
// frame in its input phase, after the keys and pads changed.
// ---------------------------------------------------------------------------
#include <array>

#include <glm/vec2.hpp>

#include "engine/platform/InterfaceAction.h"

namespace Engine {

class InterfaceActions {
public:
    static constexpr double kFirstRepeat = 0.4;
    static constexpr double kRepeat = 0.12;
    static constexpr float kStickEngage = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    // What the devices hold and pressed this frame.
    struct Frame {
        std::array<bool, 4> directions{}; // Up, Down, Left, Right held on keys or the D-pad
        glm::vec2 stick{0.f};             // the driving pad's left stick, +y up
        bool next = false, previous = false, press = false, back = false, pause = false;
    };

    void Update(const Frame& frame, double realTime);
    bool Fired(InterfaceAction action) const { return _fired[static_cast<std::size_t>(action)]; }

private:
    static constexpr std::size_t kActions = static_cast<std::size_t>(InterfaceAction::Count);
    void UpdateStick(glm::vec2 stick);
    void UpdateDirection(std::size_t index, bool held, double now);

    std::array<bool, kActions> _fired{};
    std::array<bool, 4> _held{};       // a direction held in the last frame
    std::array<bool, 4> _stickHeld{};  // the stick is pushed that way (with its release margin)
    std::array<double, 4> _nextRepeat{};
};

} // namespace Engine
