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
// application going away (paused: hidden or in the background) and quitting. A stored text that cannot be read is copied to
// "PLAYER_DATA.corrupt" before anything can overwrite it, so the player's only
// copy is never lost.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace Scrumble::Game {

class PlayerManager : public Engine::Behaviour<PlayerManager> {
public:
    static inline PlayerManager* instance = nullptr;
    static constexpr const char* kStoreKey = "PLAYER_DATA";
    static constexpr const char* kBackupKey = "PLAYER_DATA.corrupt";

    bool hasToSave = false;
    float currentTimeSave = 0.f;
    bool tutorialCompleted = false;

    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value);
    std::int32_t Coins() const { return _coins; }
    // Also raises OnGoldUpdated with the change.
    void SetCoins(std::int32_t value);
    std::int32_t Gems() const { return _gems; }
    void SetGems(std::int32_t value);
    std::int32_t Lifes() const { return _lifes; }
    void SetLifes(std::int32_t value);

    // Asks for the profile to be written (within half a second).
    void SaveData() { hasToSave = true; }
    // Writes the profile now if a write is waiting.
    void FlushSave();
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

    std::int32_t _level = 0;
    std::int32_t _coins = 0;
    std::int32_t _gems = 0;
    std::int32_t _lifes = 0;
};

} // namespace Scrumble::Game
