/*
 * Turns finished matches and skin purchases into lasting progress. Load rebuilds the level records
 * and the garage from the store, then lets the records raise the profile's level. RecordMatch, Buy
 * and Wear change the state in memory first and end in Save, which passes both record texts to
 * PlayerManager to be written with the profile. Level count, skin list and prices are read from
 * GameInfoManager at each use, and the open levels are worked out from the profile on demand.
 */
#include "core/ProgressManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace Scrumble::Game {

namespace {
const ProgressionParams* Params() { return GameInfoManager::instance ? &GameInfoManager::instance->progressionParams : nullptr; }

const std::vector<std::string>& Skins() {
    // The empty list is static so that the returned reference stays valid when there is no
    // GameInfoManager.
    static const std::vector<std::string> none;
    return GameInfoManager::instance ? GameInfoManager::instance->gameplayParams.playersSkins : none;
}

// Adds without leaving 0 .. int32 max.
std::int32_t AddCoins(std::int32_t coins, std::int64_t change) {
    // The sum is taken in 64 bits because two int32 amounts can overflow before the clamp sees
    // them: 2147483600 coins plus 100 gives 2147483647 here, not a negative number.
    const std::int64_t sum = static_cast<std::int64_t>(coins) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// Keeps the damaged text where no save reaches it and says once what was kept.
void ReportDamage(const char* key, const std::string& text, const std::string& damage) {
    if (damage.empty()) return;
    const std::string backup = std::string(key) + ".corrupt";
    Engine::Prefs::SetString(backup, text);
    Engine::Log::Warning(fmt::format("The stored {} is damaged: {}; it was copied to {}", key, damage, backup));
}
} // namespace

void ProgressManager::Awake() {
    if (!instance) instance = this;
    Load();
}

void ProgressManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::int32_t ProgressManager::LevelCount() const {
    return GameInfoManager::instance ? static_cast<std::int32_t>(GameInfoManager::instance->levelProgression.levels.size()) : 0;
}

void ProgressManager::Load() {
    const PlayerManager* profile = PlayerManager::instance;
    const std::int32_t level = profile ? profile->Level() : 1;
    _records = LevelRecords(LevelCount());
    _garage = Garage(Skins());
    _last.reset();
    // Without a store the blank records and garage set above stay in use.
    if (!Engine::Prefs::Installed()) return;
    std::string damage;
    if (Engine::Prefs::HasKey(LevelRecords::kStoreKey)) {
        const std::string text = Engine::Prefs::GetString(LevelRecords::kStoreKey, "{}");
        _records = LevelRecords::FromJson(text, LevelCount(), level, &damage);
        ReportDamage(LevelRecords::kStoreKey, text, damage);
    } else {
        // No stored text still goes through FromJson, so the records start from the profile's
        // level; with no damage text passed, nothing is reported.
        _records = LevelRecords::FromJson("{}", LevelCount(), level);
    }
    if (Engine::Prefs::HasKey(Garage::kStoreKey)) {
        const std::string text = Engine::Prefs::GetString(Garage::kStoreKey, "{}");
        _garage = Garage::FromJson(text, Skins(), &damage);
        ReportDamage(Garage::kStoreKey, text, damage);
    }
    ReconcileLevel();
}

void ProgressManager::ReconcileLevel() {
    PlayerManager* profile = PlayerManager::instance;
    if (!profile) return;
    // A win at level n proves n + 1 open, capped at the last slot because slot 0 is the tutorial.
    // With 6 slots, a highest win of 3 proves level 4, and a highest win of 5 stays at 5. The
    // level is only ever raised here, never lowered.
    const std::int32_t proven = std::min(_records.HighestWon() + 1, std::max(LevelCount() - 1, 1));
    if (proven <= profile->Level()) return;
    Engine::Log::Warning(fmt::format("The stored profile's level {} is below the levels its records show won; level {} "
                                     "is open again",
                                     profile->Level(), proven));
    profile->SetLevel(proven);
}

bool ProgressManager::IsOpen(std::int32_t level) const { return level >= 1 && level <= HighestOpen(); }

std::int32_t ProgressManager::HighestOpen() const {
    const PlayerManager* profile = PlayerManager::instance;
    if (!profile || !profile->tutorialCompleted) return 0;
    // The inner max keeps the upper bound at 1 or more when the level list is empty, since
    // std::clamp is undefined if its bounds cross.
    return std::clamp(profile->Level(), 1, std::max(LevelCount() - 1, 1));
}

std::int32_t ProgressManager::NextLevel() const {
    const std::int32_t highest = HighestOpen();
    for (std::int32_t level = 1; level <= highest; ++level) {
        // Place 1 stands for a win, so the first level with any other best place is the one to
        // play.
        if (_records.Of(level).place != 1) return level;
    }
    if (highest < 1) return 1;
    return Engine::Random::Global().Range(1, highest + 1);
}

std::int32_t ProgressManager::PossibleStars() const {
    return ProgressionParams::kStarsPerLevel * std::max(LevelCount() - 1, 0);
}

const ProgressManager::Result& ProgressManager::RecordMatch(const MatchOutcome& outcome) {
    Result result;
    result.outcome = outcome;
    // Without the parameters the award stays at zero stars and coins, yet the place is still
    // recorded below.
    if (const ProgressionParams* params = Params()) result.award = MatchAward::For(outcome, *params);
    result.newBest = _records.Improve(outcome.level, result.award.stars, outcome.place);
    if (PlayerManager* profile = PlayerManager::instance) {
        if (outcome.won) {
            const std::int32_t next = std::min(outcome.level + 1, LevelCount() - 1);
            // Only a win at the frontier opens a level. With 6 slots and profile level 3, winning
            // level 3 gives 4 and opens it; replaying level 2 gives 3 and opens nothing, as does
            // winning the last level, 5.
            if (next > profile->Level()) {
                profile->SetLevel(next);
                result.openedLevel = next;
            }
        }
        if (result.award.Coins() != 0) profile->SetCoins(AddCoins(profile->Coins(), result.award.Coins()));
    }
    _last = result;
    Save();
    // The reference points into _last, so the next RecordMatch overwrites it and Load empties it.
    return *_last;
}

std::optional<std::int32_t> ProgressManager::PriceOf(const std::string& skin) const {
    const std::vector<std::string>& skins = Skins();
    const ProgressionParams* params = Params();
    const auto it = std::find(skins.begin(), skins.end(), skin);
    if (!params || it == skins.end()) return std::nullopt;
    const auto index = static_cast<std::size_t>(it - skins.begin());
    if (index >= params->skinPrices.size()) return std::nullopt;
    return params->skinPrices[index];
}

ProgressManager::Purchase ProgressManager::Buy(const std::string& skin) {
    const std::optional<std::int32_t> price = PriceOf(skin);
    PlayerManager* profile = PlayerManager::instance;
    if (!price || !profile) return Purchase::UnknownSkin;
    if (_garage.Owns(skin)) return Purchase::AlreadyOwned;
    if (profile->Coins() < *price) return Purchase::TooFewCoins;
    // Every refusal is decided before this point, so a refused purchase leaves garage and coins
    // untouched. Own comes before Wear because a skin must be owned to be worn.
    _garage.Own(skin);
    _garage.Wear(skin);
    profile->SetCoins(AddCoins(profile->Coins(), -static_cast<std::int64_t>(*price)));
    Save();
    Engine::Log::Info(fmt::format("bought the kart skin {} for {} coins; {} left", skin, *price, profile->Coins()));
    return Purchase::Bought;
}

bool ProgressManager::Wear(const std::string& skin) {
    if (skin == _garage.Worn()) return true;
    if (!_garage.Wear(skin)) return false;
    Save();
    return true;
}

void ProgressManager::Save() {
    PlayerManager* profile = PlayerManager::instance;
    // Without a profile or a store the changes last only in memory.
    if (!profile || !Engine::Prefs::Installed()) return;
    profile->SaveTogether({{LevelRecords::kStoreKey, _records.ToJson()}, {Garage::kStoreKey, _garage.ToJson()}});
}

} // namespace Scrumble::Game
