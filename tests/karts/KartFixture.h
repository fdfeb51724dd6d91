#pragma once
// Fixture of the kart and brain tests: the game's managers (frame relay, tuning, match state),
// the kart templates, small arenas built from data, and karts placed by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaTemplate.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "core/EventsManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"
#include "karts/PlayerController.h"
#include "flow/GameDirector.h"
#include "tests/support/GameTest.h"
#include "tests/support/HubSubscriptions.h"

namespace KartTesting {

using namespace Scrumble::Game;
using namespace Scrumble::Game::Bunzo;

// Records the kart events of the hub in order while it lives: 'M' moving, 'F' fall, 'P' push.
class KartEvents {
public:
    struct Entry {
        char kind;
        std::int32_t id;
        bool operator==(const Entry&) const = default;
    };
    KartEvents() {
        _hub.Add(EventsManager::OnPlayerMoving, this, &KartEvents::Moving);
        _hub.Add(EventsManager::OnPlayerFall, this, &KartEvents::Fall);
        _hub.Add(EventsManager::OnPlayerPush, this, &KartEvents::Push);
    }

    int Count(char kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;

private:
    void Moving(std::int32_t id) { entries.push_back({'M', id}); }
    void Fall(std::int32_t id) { entries.push_back({'F', id}); }
    void Push(std::int32_t id) { entries.push_back({'P', id}); }
    TestSupport::HubSubscriptions _hub; // last: it unsubscribes before the records go
};

class KartFixture : public TestSupport::GameTest {
protected:
    KartFixture() {
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<GameManager>();
        info = managers->AddComponent<GameInfoManager>();
        director = managers->AddComponent<GameDirector>();
        KartTemplates::Register();
    }

    GameplayParams& Params() { return info->gameplayParams; }
    void SetState(Structs::GameState state) { director->SetGameState(state); }
    // Puts the arena where the match director's level set-up would.
    void SetCurrentStage(LevelStage* stage) { director->SetLevel(director->CurrentLevel(), stage); }

    // An arena of floor tiles at the given axial coordinates (hills where listed).
    static ArenaTemplate Tiles(const std::vector<HexCoordinates>& floor, const std::vector<HexCoordinates>& hills = {}) {
        ArenaTemplate arena;
        arena.name = "Test";
        for (const HexCoordinates& c : floor) arena.tiles.push_back({c, ArenaTemplate::TileKind::Floor});
        for (const HexCoordinates& c : hills) arena.tiles.push_back({c, ArenaTemplate::TileKind::Hill});
        return arena;
    }
    // A hexagonal arena of the given ring count around (0, 0): 1 ring is 7 tiles, 4 rings 61.
    static ArenaTemplate Hexagon(int rings) {
        std::vector<HexCoordinates> tiles;
        for (int q = -rings; q <= rings; ++q) {
            for (int r = -rings; r <= rings; ++r) {
                if (std::abs(q + r) <= rings) tiles.push_back(HexCoordinates(q, r));
            }
        }
        return Tiles(tiles);
    }
    LevelStage* BuildArena(const ArenaTemplate& arena) {
        Engine::GameObject* root = ArenaBuilder::Build(arena);
        return root->GetComponent<LevelStage>();
    }
    // Builds the arena and makes it the current one; brains read their tiles from there.
    LevelStage* UseArena(const ArenaTemplate& arena) {
        LevelStage* stage = BuildArena(arena);
        SetCurrentStage(stage);
        return stage;
    }

    // A spawn point: the kart's centre resting on ground of height groundY, facing `heading`.
    Engine::Transform* Spawn(const glm::vec3& groundPoint, float heading) {
        Engine::GameObject* spawn = Engine::GameObject::Create("Spawn");
        spawn->transform().SetPosition(groundPoint + glm::vec3(0.f, Params().bunzoRigRadius, 0.f));
        spawn->transform().SetRotation(Engine::EulerToQuat({0.f, heading, 0.f}));
        return &spawn->transform();
    }
    // A kart created from a template and set up on a spawn point.
    template <class Controller = BunzoController>
    Controller* Kart(const char* path, std::int32_t id, const glm::vec3& groundPoint, float heading) {
        Engine::GameObject* root = world->InstantiateTemplate(path);
        auto* kart = root->transform().GetChild(0)->gameObject()->GetComponent<Controller>();
        kart->bunzoData = BunzoData(id, "Kart " + std::to_string(id), "", "");
        kart->Setup(Spawn(groundPoint, heading));
        return kart;
    }
    BunzoController* Kart(std::int32_t id, const glm::vec3& groundPoint, float heading) {
        return Kart<BunzoController>(KartTemplates::kAIPath, id, groundPoint, heading);
    }
    // The player's kart (id 0) from its template, by default at the arena's centre facing +z.
    PlayerController* PlayerKart(const glm::vec3& groundPoint = glm::vec3(0.f), float heading = 0.f) {
        return Kart<PlayerController>(KartTemplates::kPlayerPath, 0, groundPoint, heading);
    }
    // A hexagonal arena of `rings` rings with the player's kart at its centre as the match's player.
    PlayerController* PlayerOnArena(int rings) {
        BuildArena(Hexagon(rings));
        PlayerController* player = PlayerKart();
        director->player = player;
        return player;
    }
    static float Speed(const BunzoController& kart) { return glm::length(kart.myRb->Velocity()); }
    // Frames of exactly one physics step each.
    void Steps(int count) { stepper.RunFrames(count); }

    Engine::FrameDriver stepper{*world, 0.02f};
    GameInfoManager* info = nullptr;
    GameDirector* director = nullptr;
};

} // namespace KartTesting
