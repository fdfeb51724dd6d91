#include "flow/GameDirector.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIManager.h"
#include "analytics/game/AnalyticsManager.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "camera/CameraManager.h"
#include "camera/CinematicStage.h"
#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "karts/BunzoAIController.h"
#include "karts/PlayerController.h"
#include "powerups/PowerUpManager.h"
#include "utils/TorvoUtils.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"

namespace Scrumble::Game {

namespace {
using State = Structs::GameState;

constexpr float kMatchEndFade = 0.5f;
constexpr float kTutorialEndFade = 1.f;

UI::MenuDirector* Menu() { return UI::MenuDirector::instance; }

// The share of the arena's tiles still standing: 1 for an arena without tiles.
float FloorLeft(const LevelStage* stage) {
    if (!stage || stage->mapNodes.empty()) return 1.f;
    std::size_t standing = 0;
    for (const StageNode* node : stage->mapNodes) standing += node && node->isEnabled ? 1 : 0;
    return static_cast<float>(standing) / static_cast<float>(stage->mapNodes.size());
}
} // namespace

void GameDirector::Awake() {
    if (!instance) {
        instance = this;
        UI::IMatchFlow::instance = this;
        MatchState::current = this;
    } else {
        Engine::GameObject::Destroy(this);
    }
    _gameState = State::Menu;
}

void GameDirector::OnEnable() { EventsManager::OnPlayerFall.Subscribe(this, &GameDirector::PlayerFall); }

void GameDirector::OnDisable() { EventsManager::OnPlayerFall.Unsubscribe(this, &GameDirector::PlayerFall); }

void GameDirector::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (UI::IMatchFlow::instance == this) UI::IMatchFlow::instance = nullptr;
    if (MatchState::current == this) MatchState::current = nullptr;
}

Engine::Camera* GameDirector::MainCamera() const { return cameraManager ? cameraManager->mainCamera : nullptr; }

void GameDirector::StartGame() {
    GivePlayerItsData();
    if (PlayerManager::instance && PlayerManager::instance->tutorialCompleted) {
        SelectNextLevel();
        Initialise(State::Game);
    } else {
        _currentLevel = kTutorialLevel;
        Initialise(State::Tutorial);
    }
}

void GameDirector::StartGameAtLevel(std::int32_t level) {
    // The level selector can be the first way into a match of a run: the player's kart needs
    // its name, id, icon and skin then too, or its fall would not read as the player's.
    GivePlayerItsData();
    _currentLevel = level;
    Initialise(State::Game);
}

void GameDirector::RepeatLevel() {
    // A retry plays the level again from its start; the tutorial starts over as the tutorial.
    if (IsTutorialLevel()) {
        StartGame();
    } else {
        StartGameAtLevel(_currentLevel);
    }
}

void GameDirector::LeaveMatch() {
    if (tutorialManager) tutorialManager->Stop();
}

void GameDirector::SetLevel(std::int32_t level, LevelStage* stage) {
    _currentLevel = level;
    _currentLevelStage = stage;
}

void GameDirector::GivePlayerItsData() {
    const GameplayParams& params = GameInfoManager::instance->gameplayParams;
    if (!player) return;
    // The skin the player chose in the garage, with its icon (the two lists are index-aligned).
    std::size_t skin = ProgressManager::instance ? ProgressManager::instance->KartGarage().WornIndex() : 0;
    if (skin >= params.playersSkins.size() || skin >= params.playersIcons.size()) skin = 0;
    player->bunzoData = Bunzo::BunzoData(0, "You", params.playersIcons[skin], params.playersSkins[skin]);
    if (player->render) {
        if (auto material = Engine::MaterialLibrary::Current().Find(params.playersSkins[skin])) player->render->sharedMaterial = material;
    }
}

void GameDirector::SelectNextLevel() {
    if (ProgressManager::instance) {
        _currentLevel = ProgressManager::instance->NextLevel();
        return;
    }
    // Without progress to go by, any arena: the tutorial's slot is never drawn.
    const auto count = static_cast<std::int32_t>(GameInfoManager::instance->levelProgression.levels.size());
    _currentLevel = Engine::Random::Global().Range(kFirstArenaLevel, count);
}

bool GameDirector::ShovedOffByPlayer(std::int32_t bunzoID) const {
    if (!player || !aiManager) return false;
    for (const Bunzo::BunzoAIController* kart : aiManager->AiControllers()) {
        if (kart && kart->bunzoData.BunzoId == bunzoID) return kart->ShovedOffBy() == player->bunzoData.BunzoId;
    }
    return false;
}

MatchOutcome GameDirector::Outcome(bool win) const {
    MatchOutcome outcome;
    outcome.level = _currentLevel;
    outcome.won = win;
    // A loss the director saw no fall for (ended from outside) counts as the last place.
    const auto karts = static_cast<std::int32_t>(GameInfoManager::instance->gameplayParams.aiConfigurations.size()) + 1;
    outcome.place = win ? 1 : (_playerPlace > 1 ? _playerPlace : karts);
    outcome.shovesOff = _playerShoves;
    outcome.floorLeft = FloorLeft(_currentLevelStage.Get());
    return outcome;
}

void GameDirector::Initialise(State requested) {
    // A match that follows a tutorial left half-way (a level chosen after the pause's home) must not
    // share the arena with the tutorial's script.
    if (tutorialManager && requested != State::Tutorial) tutorialManager->Stop();
    if (powerUpManager) powerUpManager->Setup();
    if (cameraManager) cameraManager->ChangeCamera(CameraManager::CameraState::Game);
    if (requested == State::Tutorial) {
        _gameState = State::Tutorial;
        EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::MatchSetUp, 0));
        if (tutorialManager) tutorialManager->Setup();
        if (Menu()) Menu()->StartGame();
        return;
    }
    if (requested != State::Game) return;
    _remainingPlayers = static_cast<std::int32_t>(GameInfoManager::instance->gameplayParams.aiConfigurations.size()) + 1;
    _playerShoves = 0;
    _playerPlace = 0;
    if (aiManager) aiManager->Setup();
    SetupLevel();
    _gameState = State::CountDown;
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::MatchSetUp, _currentLevel));
    if (Menu()) Menu()->CountDown();
}

void GameDirector::SetupLevel() {
    if (LevelStage* previous = _currentLevelStage.Get()) Engine::GameObject::Destroy(previous->gameObject());

    // Created with the template's own placement under the director, then kept in place under the game scene.
    const std::string& levelName = GameInfoManager::instance->levelProgression.levels.at(_currentLevel).levelName;
    Engine::GameObject* arena = gameObject()->GetWorld().InstantiateTemplate("Levels/" + levelName, &transform());
    arena->transform().SetParent(gameScene, true);
    LevelStage* stage = arena->GetComponent<LevelStage>();
    _currentLevelStage = stage;
    stage->Setup();

    std::vector<Engine::Transform*> spawns = stage->bunzoSpawns;
    TorvoUtils::Shuffle(spawns);
    if (player) {
        player->autoMove = true;
        if (spawns.empty()) {
            // The kart stays where it was and never moves, rather than reading past the list.
            TorvoUtils::LogError("GameDirector: the level '" + levelName + "' has no spawn point");
        } else {
            player->Setup(spawns[0]);
        }
    }
    if (aiManager) aiManager->LocateAIs(spawns);
    if (cameraManager) cameraManager->TrackCameraPosition(cameraManager->cameraTracker);
}

void GameDirector::PlayerFall(std::int32_t bunzoID) {
    // The tutorial script handles its own falls.
    if (_gameState == State::Tutorial) return;
    const bool playerFell = player && bunzoID == player->bunzoData.BunzoId;
    if (_gameState == State::Game) {
        // The player's place is one behind the karts still standing with it; a kart its shove sent
        // into the water is one more for its stars and coins.
        if (playerFell) _playerPlace = _remainingPlayers;
        else if (ShovedOffByPlayer(bunzoID)) ++_playerShoves;
    }
    --_remainingPlayers;
    if (Menu() && Menu()->panelGame) Menu()->panelGame->PlayerFall(bunzoID);
    if (_remainingPlayers == 1) {
        GameOver(!playerFell);
    } else if (playerFell) {
        GameOver(false);
    }
}

void GameDirector::GameOver(bool win) {
    _gameState = State::GameOver;
    bool saved = false; // the match's record wrote the profile with it
    if (powerUpManager) powerUpManager->Clear();
    const Engine::Ref<GameDirector> self(this);
    if (!IsTutorialLevel()) {
        EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::MatchOver, win ? 1 : 0));
        // Earned and written before anything shows it: the result panel reads what was recorded.
        MatchAward award;
        if (ProgressManager::instance) {
            award = ProgressManager::instance->RecordMatch(Outcome(win)).award;
            saved = true;
        }
        if (AnalyticsManager::instance) AnalyticsManager::instance->TrackLevelEnd(win, _currentLevel, award.stars, award.Coins());
        if (Menu()) Menu()->GameOver();
        UI::MenuDirector::FadeThen(kMatchEndFade, [self, win] {
            if (!self) return;
            if (self->cameraManager) self->cameraManager->ChangeCamera(CameraManager::CameraState::Menu);
            if (self->cinematicStage) {
                self->cinematicStage->ChangeCinematic(win ? CinematicStage::CinematicState::Win
                                                          : CinematicStage::CinematicState::Lose);
            }
            if (Menu()) Menu()->Cinematic(win);
        });
    } else {
        // Marked before the fade, so the match that follows is a normal one.
        if (PlayerManager::instance) PlayerManager::instance->tutorialCompleted = true;
        UI::MenuDirector::FadeThen(kTutorialEndFade, [self] {
            if (self) self->StartGame();
        });
    }
    if (PlayerManager::instance && !saved) {
        // Written now: the player may close the game on the result screen.
        PlayerManager::instance->SaveData();
        PlayerManager::instance->FlushSave();
    }
}

} // namespace Scrumble::Game
