#pragma once
// ---------------------------------------------------------------------------
// WorldSystem: a facility that plugs into the frame loop of a world (physics,
// input, rendering). Each hook runs at its documented place in the frame;
// systems run in the order in which they were added.
// ---------------------------------------------------------------------------

namespace Engine {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Input events of the frame, before anything else.
    virtual void OnInput() {}
    // At the start of each fixed step, before the FixedUpdate callbacks: input that acts once per
    // step (a scripted player) is produced and delivered, so the step plays on it.
    virtual void OnBeforeFixedStep() {}
    // Inside each fixed step, after the FixedUpdate callbacks: step the simulation.
    virtual void OnFixedStep(float /*step*/) {}
    // At the end of each fixed step, once every system has stepped.
    virtual void OnAfterFixedStep() {}
    // After LateUpdate: draw the frame.
    virtual void OnRender() {}
    // The world is about to destroy every object.
    virtual void OnWorldShutdown() {}
};

} // namespace Engine
