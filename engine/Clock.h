#pragma once
// ---------------------------------------------------------------------------
// Clock: the time of one engine world.
//
// The frame driver feeds the clock one unscaled frame length at a time, so a
// headless run and a test advance time exactly as they are told; a windowed
// run feeds it the measured wall-clock length of each frame. Game time is
// scaled by the global time scale (0 while paused); real time never is.
// Times are kept in double so that long runs do not drift; the per-frame
// lengths handed to game code are float, as game code expects.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Engine {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;       // length of one physics step
    static constexpr float kMaxStepsPerFrame = 0.333f; // at most this much time of steps per frame

    // Starts a frame of the given unscaled length; returns the scaled length.
    float BeginFrame(float unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep();

    float DeltaTime() const { return _inFixedStep ? kFixedStep : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
    double FixedTime() const { return _fixedTime; }
    // The frame's game time, also inside a fixed step.
    double FrameGameTime() const { return _gameTime; }
    // How far the frame's game time is past the last fixed step, in steps (0 to 1): the share by
    // which drawn motion blends from the step before toward the last one.
    float StepShare() const;
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    std::uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    float _deltaTime = 0.f;
    float _unscaledDeltaTime = 0.f;
    double _gameTime = 0.0;
    double _fixedTime = 0.0;
    double _realTime = 0.0;
    float _timeScale = 1.f;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace Engine
