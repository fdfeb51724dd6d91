#include "core/PlayerManager.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace Scrumble::Game {

void PlayerManager::Awake() {
    if (!instance) {
        instance = this;
        GameTick::Register(TickPhase::Profile, this, &PlayerManager::DoUpdate);
    }
    LoadUser();
}

void PlayerManager::OnDestroy() {
    // The profile stays subscribed for its whole life; when that ends the
    // handler goes too, so the hub never calls a freed component.
    if (instance == this) {
        GameTick::Unregister(TickPhase::Profile, this, &PlayerManager::DoUpdate);
        instance = nullptr;
    }
}

void PlayerManager::SetLevel(std::int32_t value) {
    _level = value;
    hasToSave = true;
}

void PlayerManager::SetCoins(std::int32_t value) {
    value = std::max<std::int32_t>(value, 0);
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
    _loaded = true;
    SetLevel(kFreshLevel);
    SetCoins(kFreshCoins);
    SetGems(kFreshGems);
    SetLifes(kFreshLifes);
    tutorialCompleted = false;
}

void PlayerManager::TakeFreshValues() {
    _level = kFreshLevel;
    _coins = kFreshCoins;
    _gems = kFreshGems;
    _lifes = kFreshLifes;
    tutorialCompleted = false;
}

void PlayerManager::KeepAside(const std::string& text) {
    // Keep the damaged text where the next save cannot reach it.
    Engine::Prefs::SetString(kBackupKey, text);
}

void PlayerManager::ReadJson(const std::string& text) {
    const bool firstLoad = !_loaded;
    _loaded = true;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KeepAside(text);
        TakeFreshValues();
        Engine::Log::Error(fmt::format("The stored profile {} is not a JSON object; it was copied to {} and the "
                                       "profile starts fresh",
                                       kStoreKey, kBackupKey));
        return;
    }
    bool damaged = false;
    // A present member replaces the field when it is an integer in range; a damaged one takes the
    // fresh profile's value. An absent member leaves the field as it is, except on the first load,
    // where the field has no value of its own yet and takes the fresh profile's.
    auto readInt = [&](const char* name, std::int32_t& field, std::int32_t fresh, std::int32_t min) {
        auto it = json.find(name);
        if (it == json.end()) {
            if (!firstLoad) return;
            field = fresh;
            Engine::Log::Warning(fmt::format("The stored profile {} has no {}; it takes the fresh profile's {}",
                                             kStoreKey, name, fresh));
            return;
        }
        std::optional<std::int64_t> value;
        if (it->is_number_unsigned()) {
            if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxValue)) value = it->get<std::int64_t>();
        } else if (it->is_number_integer()) {
            value = it->get<std::int64_t>();
        }
        if (value && *value >= min && *value <= kMaxValue) {
            field = static_cast<std::int32_t>(*value);
            return;
        }
        field = fresh;
        damaged = true;
        Engine::Log::Error(fmt::format("The stored profile {} field {} = {} is not a whole number from {} to {}; it "
                                       "takes the fresh profile's {}",
                                       kStoreKey, name, it->dump(), min, kMaxValue, fresh));
    };
    readInt("_level", _level, kFreshLevel, 1);
    readInt("_coins", _coins, kFreshCoins, 0);
    readInt("_gems", _gems, kFreshGems, 0);
    readInt("_lifes", _lifes, kFreshLifes, 0);
    if (auto it = json.find("tutorialCompleted"); it == json.end()) {
        if (firstLoad) {
            tutorialCompleted = false;
            Engine::Log::Warning(fmt::format("The stored profile {} has no tutorialCompleted; it takes the fresh "
                                             "profile's false",
                                             kStoreKey));
        }
    } else if (it->is_boolean()) {
        tutorialCompleted = it->get<bool>();
    } else {
        tutorialCompleted = false;
        damaged = true;
        Engine::Log::Error(fmt::format("The stored profile {} field tutorialCompleted = {} is not true or false; it "
                                       "takes the fresh profile's false",
                                       kStoreKey, it->dump()));
    }
    if (damaged) KeepAside(text);
}

// The member names must match those ReadJson looks up, or the value would be left out of the next
// load.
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
    // What the player earned is synced to the disk soon, off this thread, so a power cut cannot take it.
    Engine::Prefs::SaveAsync();
}

void PlayerManager::SaveTogether(std::vector<std::pair<std::string, std::string>> records) {
    currentTimeSave = 0.f;
    hasToSave = false;
    records.insert(records.begin(), {kStoreKey, ToJson()});
    Engine::Prefs::SetStrings(std::move(records));
    Engine::Prefs::SaveAsync();
}

void PlayerManager::OnApplicationPause(bool paused) {
    if (!paused || !hasToSave) return;
    FlushSave(); // the system may end a hidden application without a word; the save is synced soon
}

void PlayerManager::OnApplicationQuit() { FlushSave(); }

} // namespace Scrumble::Game
