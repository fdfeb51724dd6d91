#pragma once
// ---------------------------------------------------------------------------
// AutoplayTouch: the autoplayer's two fingers on the screen.
//
// Everything the autoplayer does goes through the engine's input as pointer
// events, exactly as a finger's would: injected at the start of a fixed step
// (the input's step source), routed by the interface before that step plays.
//   - The steering finger holds on the left or the right half of the game
//     screen. A change of side is a drag across the middle (the finger stays
//     down); going straight lifts it.
//   - The tap finger presses a button at a point and lifts one step later,
//     so the button sees a real press and release.
// ---------------------------------------------------------------------------
#include <optional>

#include <glm/glm.hpp>

namespace Scrumble {

class AutoplayTouch {
public:
    static constexpr int kSteerFinger = 0;
    static constexpr int kTapFinger = 1;

    // Holds the steering finger at `point`: presses, or drags there when already down.
    void HoldSteer(glm::vec2 point);
    // Lifts the steering finger where it is, if it is down.
    void ReleaseSteer();
    bool SteerDown() const { return _steerPoint.has_value(); }
    const std::optional<glm::vec2>& SteerPoint() const { return _steerPoint; }

    // Presses the tap finger at `point`; it lifts at the next Tick. False while a tap is under way.
    bool Tap(glm::vec2 point);
    bool Tapping() const { return _tapPoint.has_value(); }

    // Once per autoplayer tick, before new touches: lifts the tap finger pressed last tick.
    void Tick();

private:
    std::optional<glm::vec2> _steerPoint;
    std::optional<glm::vec2> _tapPoint;
};

} // namespace Scrumble
