#pragma once
// ---------------------------------------------------------------------------
// PlayerManager: the player's persisted profile (level, coins, gems, lives and
// whether the tutorial is done).
//
// The profile is loaded from the key-value store when the component is
// created, or made fresh on the first launch. Any change marks it for saving,
// and the whole profile is written as one compact JSON text under
// "PLAYER_DATA" at most once per half second, so several changes in a burst
// cost one write. A write still waiting is done at once at the moments after
// which the player may be gone: the end of a match (FlushSave), the
// application going away (paused: hidden or in the background) and quitting.
// Every write is synced to the disk soon after, off the frame thread.
//
// Each stored field is checked when read: a whole number within its range
// (level from 1, the others from 0, all within 32 bits) or true/false for
// the tutorial flag. A damaged field takes the fresh profile's value with one
// log line naming the key, the field and the value, and the rest of the
// record is kept; a text that is not a JSON object at all gives the fresh
// profile. Either way the stored text is first copied to
// "PLAYER_DATA.corrupt", so the player's only copy is never lost.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace Scrumble::Game {

class PlayerManager : public Engine::Behaviour<PlayerManager> {
public:
    static inline PlayerManager* instance = nullptr;
    static constexpr const char* kStoreKey = "PLAYER_DATA";
    static constexpr const char* kBackupKey = "PLAYER_DATA.corrupt";
    // The fresh profile of a first launch.
    static constexpr std::int32_t kFreshLevel = 1;
    static constexpr std::int32_t kFreshCoins = 100;
    static constexpr std::int32_t kFreshGems = 100;
    static constexpr std::int32_t kFreshLifes = 100;
    static constexpr std::int64_t kMaxValue = 2147483647;

    bool hasToSave = false;
    float currentTimeSave = 0.f;
    bool tutorialCompleted = false;

    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value);
    std::int32_t Coins() const { return _coins; }
    // Also raises OnGoldUpdated with the change. Coins never go below zero: a negative value stores 0.
    void SetCoins(std::int32_t value);
    std::int32_t Gems() const { return _gems; }
    void SetGems(std::int32_t value);
    std::int32_t Lifes() const { return _lifes; }
    void SetLifes(std::int32_t value);

    // Asks for the profile to be written (within half a second).
    void SaveData() { hasToSave = true; }
    // Writes the profile now if a write is waiting.
    void FlushSave();
    // Writes the profile now together with other records (key, text), all in one store transaction:
    // a change that spans them (coins and the skin they bought) is never half stored.
    void SaveTogether(std::vector<std::pair<std::string, std::string>> records);
    // Loads the stored profile, or creates a new one on the first launch.
    void LoadUser();
    // The stored form: {"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":false}
    std::string ToJson() const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void DoUpdate();

private:
    void ReadJson(const std::string& text);
    void TakeFreshValues();
    void KeepAside(const std::string& text);

    bool _loaded = false; // a profile was loaded or created: an absent member then keeps its value

    std::int32_t _level = 0;
    std::int32_t _coins = 0;
    std::int32_t _gems = 0;
    std::int32_t _lifes = 0;
};

} // namespace Scrumble::Game
