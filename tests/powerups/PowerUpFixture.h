#pragma once
// Fixture of the power-up tests: the kart fixture's managers and arenas, plus the power-up
// templates and a power-up manager wired into the match director as the game scene wires it.
#include <vector>

#include "core/EventsManager.h"
#include "engine/GameObject.h"
#include "arena/StageNode.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "powerups/PowerUpBox.h"
#include "powerups/PowerUpBoxBuilder.h"
#include "powerups/PowerUpManager.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"
#include "tests/karts/KartFixture.h"
#include "tests/support/HubSubscriptions.h"

namespace PowerUpTesting {

using namespace KartTesting;

// Counts the hub's power-up events by kart id: 'G' got one from a box, 'U' used one.
class PowerUpEvents {
public:
    PowerUpEvents() {
        _hub.Add(EventsManager::OnPlayerGetPowerUp, this, &PowerUpEvents::Got);
        _hub.Add(EventsManager::OnPlayerUsePowerUp, this, &PowerUpEvents::Used);
    }

    std::vector<std::int32_t> got;
    std::vector<std::int32_t> used;

private:
    void Got(std::int32_t id) { got.push_back(id); }
    void Used(std::int32_t id) { used.push_back(id); }
    TestSupport::HubSubscriptions _hub; // last: it unsubscribes before the records go
};

class PowerUpFixture : public KartFixture {
protected:
    PowerUpFixture() {
        RegisterPowerUpTemplates();
        Engine::GameObject* go = Engine::GameObject::Create("PowerUpManager");
        manager = go->AddComponent<PowerUpManager>();
        director->powerUpManager = manager;
    }
    // The manager as the scene would configure it, before its first frame.
    void PoolSizes(int projectiles, int trampolines) {
        manager->projectilePoolSize = projectiles;
        manager->trampolinePoolSize = trampolines;
    }
    Engine::Collider* BoxTrigger(PowerUpBox& box) { return box.gameObject()->GetComponent<Engine::Collider>(); }
    Engine::Collider* KartTrigger(BunzoController& kart) { return kart.bunzoTrigger; }

    PowerUpManager* manager = nullptr;
};

} // namespace PowerUpTesting
