#include "flow/GameDirector.h"

#include <string>
#include <utility>
#include <vector>

#include "ai/AIManager.h"
#include "analytics/game/AnalyticsManager.h"
#include "arena/LevelStage.h"
#include "camera/CameraManager.h"
#include "camera/CinematicStage.h"
#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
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
        SelectRandomLevel();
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
    if (player) player->bunzoData = Bunzo::BunzoData(0, "You", params.playersIcons[0], params.playersSkins[0]);
}

void GameDirector::SelectRandomLevel() {
    // The tutorial's slot is never drawn.
    const auto count = static_cast<std::int32_t>(GameInfoManager::instance->levelProgression.levels.size());
    _currentLevel = Engine::Random::Global().Range(kFirstArenaLevel, count);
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
    --_remainingPlayers;
    if (Menu() && Menu()->panelGame) Menu()->panelGame->PlayerFall(bunzoID);
    const bool playerFell = player && bunzoID == player->bunzoData.BunzoId;
    if (_remainingPlayers == 1) {
        GameOver(!playerFell);
    } else if (playerFell) {
        GameOver(false);
    }
}

void GameDirector::GameOver(bool win) {
    _gameState = State::GameOver;
    if (powerUpManager) powerUpManager->Clear();
    const Engine::Ref<GameDirector> self(this);
    if (!IsTutorialLevel()) {
        EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::MatchOver, win ? 1 : 0));
        if (AnalyticsManager::instance) AnalyticsManager::instance->TrackLevelEnd(win);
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
    if (PlayerManager::instance) {
        // Written now: the player may close the game on the result screen.
        PlayerManager::instance->SaveData();
        PlayerManager::instance->FlushSave();
    }
}

} // namespace Scrumble::Game
