#pragma once
// ---------------------------------------------------------------------------
// ProgressManager: what the player has earned across matches — the best
// result on each level, which levels are open, the coins a match pays and
// the kart skins they buy — on top of the profile (PlayerManager).
//
// Levels open in order: none before the tutorial is done, then level 1, and
// each win opens the level after the one won. The profile's level is the
// highest open level. The main menu's Play goes to the lowest open level not
// yet won, or, once every level is open and won, to a random open level.
//
// Records live in keys of their own (LevelRecords, Garage); the profile's
// stored form is left as it is. Whatever changes coins together with a
// record (a finished match, a purchase) is written in one store
// transaction with the profile, so the two never disagree after a crash.
// Coins never go below zero nor past 32 bits. A damaged record keeps what
// can be read, falls back to what the profile's level implies for the rest,
// is copied to "<key>.corrupt" and gets one log line; a record proving more
// than the profile's level (a damaged profile) raises the level to match.
//
// Needs GameInfoManager and PlayerManager, created before it; without them
// every level reads as locked and nothing is earned or bought.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>

#include "core/Garage.h"
#include "core/LevelRecords.h"
#include "core/MatchAward.h"
#include "core/MatchOutcome.h"
#include "engine/Component.h"

namespace Scrumble::Game {

class ProgressManager : public Engine::Behaviour<ProgressManager> {
public:
    static inline ProgressManager* instance = nullptr;

    // What the last finished match earned, for the results panel.
    struct Result {
        MatchOutcome outcome;
        MatchAward award;
        bool newBest = false;          // more stars or a better place than the level's best before
        std::int32_t openedLevel = 0;  // the level this win opened, or 0
    };

    enum class Purchase { Bought, AlreadyOwned, TooFewCoins, UnknownSkin };

    // (Re)reads the records from the store.
    void Load();

    bool IsOpen(std::int32_t level) const;
    // The highest open level, or 0 while the tutorial is not done.
    std::int32_t HighestOpen() const;
    // The level the main menu's Play starts (see above); draws from the global random source only
    // when every level is open and won.
    std::int32_t NextLevel() const;
    std::int32_t TotalStars() const { return _records.TotalStars(); }
    std::int32_t PossibleStars() const;
    const LevelRecords& Records() const { return _records; }

    // Pays the match's coins, keeps the level's best, opens the next level on a win; written at once.
    const Result& RecordMatch(const MatchOutcome& outcome);
    const std::optional<Result>& LastResult() const { return _last; }

    const Garage& KartGarage() const { return _garage; }
    // The price of a skin of the game's list, or nullopt for any other name.
    std::optional<std::int32_t> PriceOf(const std::string& skin) const;
    // Buys and puts on a skin when the coins reach its price; refused with nothing changed otherwise.
    Purchase Buy(const std::string& skin);
    // Puts on an owned skin; false for one not owned.
    bool Wear(const std::string& skin);

    void Awake() override;
    void OnDestroy() override;

private:
    void Save();
    void ReconcileLevel();
    std::int32_t LevelCount() const;

    LevelRecords _records;
    Garage _garage;
    std::optional<Result> _last;
};

} // namespace Scrumble::Game
