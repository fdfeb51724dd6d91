#include "core/PlayerManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/EventsManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace Scrumble::Game {

void PlayerManager::Awake() {
    if (!instance) {
        instance = this;
        EventsManager::OnUpdate.Subscribe(this, &PlayerManager::DoUpdate);
    }
    LoadUser();
}

void PlayerManager::OnDestroy() {
    // The profile stays subscribed for its whole life; when that ends the
    // handler goes too, so the hub never calls a freed component.
    if (instance == this) {
        EventsManager::OnUpdate.Unsubscribe(this, &PlayerManager::DoUpdate);
        instance = nullptr;
    }
}

void PlayerManager::SetLevel(std::int32_t value) {
    _level = value;
    hasToSave = true;
}

void PlayerManager::SetCoins(std::int32_t value) {
    const std::int32_t change = value - _coins;
    _coins = value;
    hasToSave = true;
    EventsManager::CastGoldUpdated(change);
}

void PlayerManager::SetGems(std::int32_t value) {
    _gems = value;
    hasToSave = true;
}

void PlayerManager::SetLifes(std::int32_t value) {
    _lifes = value;
    hasToSave = true;
}

void PlayerManager::LoadUser() {
    if (Engine::Prefs::HasKey(kStoreKey)) {
        ReadJson(Engine::Prefs::GetString(kStoreKey, "{}"));
        return;
    }
    SetLevel(1);
    SetCoins(100);
    SetGems(100);
    SetLifes(100);
    tutorialCompleted = false;
}

void PlayerManager::ReadJson(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Keep the unreadable text where the next save cannot reach it.
        Engine::Prefs::SetString(kBackupKey, text);
        Engine::Log::Error(fmt::format("The stored profile {} is not a JSON object; it was copied to {} and the "
                                       "profile keeps its current values",
                                       kStoreKey, kBackupKey));
        return;
    }
    // Present members replace the field; absent or mistyped members leave it as it is.
    auto readInt = [&](const char* name, std::int32_t& field) {
        auto it = json.find(name);
        if (it == json.end()) return;
        if (it->is_number_integer()) {
            field = it->get<std::int32_t>();
        } else {
            Engine::Log::Error(fmt::format("The stored profile member {} is not an integer: {}", name, it->dump()));
        }
    };
    readInt("_level", _level);
    readInt("_coins", _coins);
    readInt("_gems", _gems);
    readInt("_lifes", _lifes);
    if (auto it = json.find("tutorialCompleted"); it != json.end()) {
        if (it->is_boolean()) {
            tutorialCompleted = it->get<bool>();
        } else {
            Engine::Log::Error(fmt::format("The stored profile member tutorialCompleted is not a boolean: {}",
                                           it->dump()));
        }
    }
}

std::string PlayerManager::ToJson() const {
    return fmt::format(R"({{"_level":{},"_coins":{},"_gems":{},"_lifes":{},"tutorialCompleted":{}}})", _level, _coins,
                       _gems, _lifes, tutorialCompleted ? "true" : "false");
}

void PlayerManager::DoUpdate() {
    if (!hasToSave) return;
    currentTimeSave += Engine::Time::DeltaTime();
    if (currentTimeSave > 0.5f) FlushSave();
}

void PlayerManager::FlushSave() {
    if (!hasToSave) return;
    currentTimeSave = 0.f;
    hasToSave = false;
    Engine::Prefs::SetString(kStoreKey, ToJson());
}

void PlayerManager::OnApplicationPause(bool paused) {
    if (!paused || !hasToSave) return;
    FlushSave();
    // The system may end a hidden application without a word: let the disk follow soon.
    Engine::Prefs::SaveAsync();
}

void PlayerManager::OnApplicationQuit() { FlushSave(); }

} // namespace Scrumble::Game
