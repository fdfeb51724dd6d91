#pragma once
// ---------------------------------------------------------------------------
// PersistentObject: keeps the scene object that carries it alive across scene
// loads and unloads. It has no other behaviour.
// ---------------------------------------------------------------------------
#include "engine/Component.h"

namespace Scrumble::Game {

class PersistentObject : public Engine::Behaviour<PersistentObject> {
public:
    void Awake() override;
};

} // namespace Scrumble::Game
