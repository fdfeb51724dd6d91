#pragma once
// ---------------------------------------------------------------------------
// ObjectWHeightToShader: tells its renderer's shader how high the object
// stands in the world ("_ObjWorldHeight"), so an object that sinks below the
// water line takes on the water's colour as it goes down.
//
// Every frame (the tick list's frame pass: after everything has moved,
// before the picture is drawn) it reads the renderer's current shader values,
// sets the height, writes them back and records the height in `height`.
// Reading first keeps whatever else was set on the renderer (a tile's
// "_Breaking", a tint). Without a renderer it does nothing.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/render/PropertyBlock.h"

namespace Scrumble::Game {

class ObjectWHeightToShader : public Engine::Behaviour<ObjectWHeightToShader> {
public:
    Engine::MeshRenderer* mr = nullptr; // the renderer told
    float height = 0.f;                 // the world height last written

    // Editor action: takes the renderer on the same object.
    void SetMeshRenderer();

    void OnEnable() override;
    void OnDisable() override;
    // One frame's height to the shader.
    void DoLateUpdate();
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::PropertyBlock _block;
};

} // namespace Scrumble::Game
