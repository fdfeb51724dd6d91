#pragma once
// ---------------------------------------------------------------------------
// GamepadState: the game controllers of one world, as game code reads them.
//
// Whoever talks to the pads (GamepadInput over SDL, a test) reports pads
// plugged in and out, buttons and axes at any time; like keys, nothing
// changes until the world's input phase (Apply), so GetButtonDown/Up are
// true for exactly the frame after a change.
//
// Several pads may be plugged in, but one drives: the first that presses a
// button while none drives. It drives until it is unplugged; the frame it
// goes, DrivingPadLost is true (a match pauses on it), its held buttons read
// as released, and the next pad to press a button takes over. What the
// other pads do is kept (so a pad that takes over starts with the buttons it
// holds) but read by no one.
//
// Rumble requests go to the driving pad and only when it can rumble; the
// pad layer collects them once a frame (TakeRumble).
// ---------------------------------------------------------------------------
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AnalogResponse.h"
#include "engine/platform/GamepadButton.h"

namespace Engine {

class GamepadState {
public:
    static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);
    // How far a stick or trigger must be pushed to count as the pad being played with.
    static constexpr float kUsedTravel = 0.5f;

    struct Pad {
        int id = 0; // the pad layer's own number for it, never reused while the pad is in
        std::string name{};
        bool canRumble = false;
        std::array<bool, kButtons> held{};
        std::array<float, kAxes> axes{};
    };
    struct RumbleRequest {
        int padId;
        float low;  // 0..1, the heavy motor
        float high; // 0..1, the light motor
        float seconds;
    };

    // Producers: queued until the next Apply.
    void InjectAdded(int padId, std::string name, bool canRumble);
    void InjectRemoved(int padId);
    void InjectButton(int padId, GamepadButton button, bool down);
    // Sticks -1..+1 (+y up), triggers 0..1.
    void InjectAxis(int padId, GamepadAxis axis, float value);
    // Every held button of every pad is released and every axis centred (focus lost).
    void ReleaseAll();

    // The input phase.
    void Apply();

    const std::vector<Pad>& Pads() const { return _pads; }
    // Whether the pad is in, or reported in and waiting for the next Apply.
    bool Knows(int padId) const;
    // The pad that drives, or null.
    const Pad* Driving() const;
    bool GetButton(GamepadButton button) const;
    bool GetButtonDown(GamepadButton button) const { return _pressed[Index(button)] && !_swallowed[Index(button)]; }
    bool GetButtonUp(GamepadButton button) const { return _released[Index(button)]; }
    // The driving pad's axis; 0 without one.
    float GetAxis(GamepadAxis axis) const;
    // True for the frame in which the driving pad was unplugged.
    bool DrivingPadLost() const { return _drivingLost; }
    // True for a frame in which the driving pad pressed a button or pushed a stick or trigger far.
    bool Used() const { return _used; }
    // -1..+1 steering from the driving pad: the D-pad or a shoulder button steers fully, else the left
    // stick or the triggers (right minus left), whichever is pushed further, through `response`.
    float Steering(const AnalogResponse& response) const;

    // Until it is released, a held button reads as up: what the interface took is not also played.
    void Swallow(GamepadButton button);

    // Rumbles the driving pad if it can; a later request replaces an earlier one of the same frame.
    void Rumble(float low, float high, float seconds);
    // The rumble asked for since the last call, if any.
    std::optional<RumbleRequest> TakeRumble();

private:
    struct Change {
        enum class Kind { Added, Removed, Button, Axis } kind;
        int padId;
        int control = 0;
        float value = 0.f;
        std::string name{};
        bool canRumble = false;
    };
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }
    Pad* Find(int padId);
    void ApplyButton(Pad& pad, std::size_t button, bool down);
    void Remove(int padId);

    std::vector<Change> _queued;
    std::vector<Pad> _pads;
    std::optional<int> _driving;
    std::array<bool, kButtons> _pressed{};
    std::array<bool, kButtons> _released{};
    std::array<bool, kButtons> _swallowed{};
    bool _drivingLost = false;
    bool _used = false;
    std::optional<RumbleRequest> _rumble;
};

} // namespace Engine
