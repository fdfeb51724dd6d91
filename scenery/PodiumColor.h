#pragma once
// ---------------------------------------------------------------------------
// PodiumColor: gives one podium block its own shade of the shared podium
// material, through the renderer's "_ColVariantValue", so podiums standing
// side by side are told apart while still drawn together in one batch.
//
// The value is applied whenever the component is enabled; SetValue applies
// it again (after `value` changed) and keeps every other shader value the
// renderer carries. Without a renderer it does nothing.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/render/PropertyBlock.h"

namespace Scrumble::Game {

class PodiumColor : public Engine::Behaviour<PodiumColor> {
public:
    Engine::MeshRenderer* mr = nullptr; // the podium block's renderer
    float value = 0.f;                  // the shade, -1..1

    void SetValue();

    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::PropertyBlock _block;
};

} // namespace Scrumble::Game
