// Fuzz target: the stored profile's decoder. Whatever text is stored under PLAYER_DATA,
// the profile reads back within its ranges (level from 1, the others from 0).
#include "core/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::KeyValueStore& store = Fuzz::Store();
    static Engine::World world;
    static Scrumble::Game::PlayerManager* profile =
        Engine::GameObject::Create("Player")->AddComponent<Scrumble::Game::PlayerManager>();
    store.SetString(Scrumble::Game::PlayerManager::kStoreKey, Fuzz::Text(data, size));
    profile->LoadUser();
    if (profile->Level() < 1 || profile->Coins() < 0 || profile->Gems() < 0 || profile->Lifes() < 0)
        __builtin_trap(); // a value out of its range reached the game
    return 0;
}
