#pragma once
// ---------------------------------------------------------------------------
// FrameDriver: advances a world frame by frame with fixed frame lengths, so
// tests and headless runs see exactly the same sequence of frames every time.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>

namespace Engine {

class World;

class FrameDriver {
public:
    static constexpr float kHeadlessFrame = 1.f / 60.f;

    explicit FrameDriver(World& world, float frameLength = kHeadlessFrame)
        : _world(world), _frameLength(frameLength) {}

    void Step() { Step(_frameLength); }
    void Step(float unscaledDelta);
    void RunFrames(int count);
    // Frames until at least `seconds` of real (unscaled) time have passed.
    void RunSeconds(double seconds);
    // Frames until pred holds (checked after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);
    float FrameLength() const { return _frameLength; }

private:
    World& _world;
    float _frameLength;
};

} // namespace Engine
