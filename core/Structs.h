#pragma once
// ---------------------------------------------------------------------------
// Structs: the enumerations that the whole game shares.
//
// The values are fixed 32-bit numbers because stored records and tuning
// assets may hold them; never renumber an entry. Each enumeration comes with
// its table of names, the spelling that tuning assets use, so that loaders
// read enums by name and reject anything else.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace Scrumble::Game {

class Structs {
public:
    Structs() = delete;

    // The match state held by the match director.
    enum class GameState : std::int32_t {
        Menu = 0,      // no match; menus shown. Initial state.
        CountDown = 1, // a match is set up and counting down; karts cannot move
        Game = 2,      // a normal match is played
        Loading = 3,   // declared; never entered
        GameOver = 4,  // the match has ended; result fade and panels run
        Tutorial = 5,  // the scripted tutorial is played
    };

    // What a kart holds or a box gives.
    enum class PowerUpType : std::int32_t {
        None = 0,
        SpeedBoost = 1,
        Giant = 2,
        Jump = 3,
        Projectile = 4,
        Trampoline = 5,
        Random = 6, // only a box setting: replaced by one of kPowerUpKinds when received
    };

    // One power-up a kart can hold and use, and the name tuning assets, match reports and
    // sprite names spell it with.
    struct PowerUpKind {
        PowerUpType type;
        std::string_view name;
    };
    // Every such power-up, in the order match reports list them and the random draw counts
    // them: a new kind is one value of PowerUpType and one row here. The names table, the
    // random draw, the HUD icons, the asset check and the reports all follow this list.
    static constexpr PowerUpKind kPowerUpKindTable[] = {
        {PowerUpType::SpeedBoost, "SpeedBoost"}, {PowerUpType::Giant, "Giant"},
        {PowerUpType::Jump, "Jump"},             {PowerUpType::Projectile, "Projectile"},
        {PowerUpType::Trampoline, "Trampoline"},
    };
    // The kinds of that table alone.
    static constexpr auto kPowerUpKinds = [] {
        std::array<PowerUpType, std::size(kPowerUpKindTable)> kinds{};
        for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = kPowerUpKindTable[i].type;
        return kinds;
    }();

    // The name a tuning asset spells `type` with ("" for a value without one).
    static std::string_view PowerUpName(PowerUpType type) {
        for (const auto& [name, value] : PowerUpTypeNames())
            if (value == type) return name;
        return {};
    }

    // The step of the tutorial.
    enum class TutorialPhase : std::int32_t {
        Input = 0,
        Push = 1,
        Fall = 2,
        PowerUp = 3,
        Finish = 4,
    };

    // Which sprite atlas a sprite is looked up in.
    enum class AtlasType : std::int32_t {
        UI = 0,
    };

    template <class E>
    using NameTable = std::vector<std::pair<std::string_view, E>>;

    static const NameTable<GameState>& GameStateNames() {
        static const NameTable<GameState> names{
            {"Menu", GameState::Menu},         {"CountDown", GameState::CountDown},
            {"Game", GameState::Game},         {"Loading", GameState::Loading},
            {"GameOver", GameState::GameOver}, {"Tutorial", GameState::Tutorial},
        };
        return names;
    }

    // Every name of PowerUpType: no power-up, the kinds of kPowerUpKindTable, and a box's random one.
    static const NameTable<PowerUpType>& PowerUpTypeNames() {
        static const NameTable<PowerUpType> names = [] {
            NameTable<PowerUpType> all{{"None", PowerUpType::None}};
            for (const PowerUpKind& kind : kPowerUpKindTable) all.emplace_back(kind.name, kind.type);
            all.emplace_back("Random", PowerUpType::Random);
            return all;
        }();
        return names;
    }

    static const NameTable<TutorialPhase>& TutorialPhaseNames() {
        static const NameTable<TutorialPhase> names{
            {"Input", TutorialPhase::Input},     {"Push", TutorialPhase::Push},
            {"Fall", TutorialPhase::Fall},       {"PowerUp", TutorialPhase::PowerUp},
            {"Finish", TutorialPhase::Finish},
        };
        return names;
    }

    static const NameTable<AtlasType>& AtlasTypeNames() {
        static const NameTable<AtlasType> names{{"UI", AtlasType::UI}};
        return names;
    }
};

} // namespace Scrumble::Game
