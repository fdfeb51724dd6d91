#include "main/Autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "camera/CameraManager.h"
#include "core/EventsManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "karts/PlayerController.h"
#include "main/AutoplayPilot.h"
#include "main/AutoplayScreens.h"
#include "main/AutoplayShopper.h"
#include "main/AutoplayTouch.h"
#include "main/MatchReport.h"
#include "main/MatchReportSampler.h"
#include "powerups/PowerUpBox.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/LevelSelector.h"
#include "ui/MenuDirector.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelGarage.h"
#include "ui/IMatchFlow.h"
#include "ui/PanelGame.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble {

using Game::GameDirector;
using GameState = Game::Structs::GameState;
using Game::UI::MenuDirector;
using Kart = Game::Bunzo::BunzoController;

namespace {
// A person does not hammer a button: after a press on a menu, a moment passes before the next.
constexpr double kMenuPressPause = 0.5;
// After the last match the run goes on this long, so that the profile's delayed save lands.
constexpr double kLingerSeconds = 1.0;
// How often the tutorial's karts and boxes are looked for again (they come with its stage).
constexpr double kTutorialScanSeconds = 0.5;
constexpr int kTutorialPushes = 3;

// The countdown counts as part of the match, so moving from CountDown to Game neither ends one
// match nor begins another.
bool IsMatchState(GameState state) {
    return state == GameState::CountDown || state == GameState::Game || state == GameState::Tutorial;
}

// Accepts null, so callers can pass optional panels directly.
bool Shown(const Engine::Component* panel) { return panel && panel->IsActiveAndEnabled(); }
} // namespace

class Autoplayer::Impl {
public:
    // The reserved lists are cleared and refilled during play, and clearing keeps their capacity,
    // so up to 16 entries need no new allocation.
    explicit Impl(Settings settings) : _settings(settings), _pilot(settings.seed) {
        _others.reserve(16);
        _tutorialKarts.reserve(16);
        _tutorialBoxes.reserve(16);
        Game::EventsManager::OnPlayerFall.Subscribe(this, &Impl::OnPlayerFall);
        Game::EventsManager::OnPlayerUsePowerUp.Subscribe(this, &Impl::OnPlayerUsePowerUp);
        Game::EventsManager::OnPlayerPush.Subscribe(this, &Impl::OnPlayerPush);
        Game::EventsManager::OnPlayerGetPowerUp.Subscribe(this, &Impl::OnPlayerGetPowerUp);
    }

    // The events outlive this object and hold its address, so each subscription made in the
    // constructor needs its counterpart here.
    ~Impl() {
        Game::EventsManager::OnPlayerFall.Unsubscribe(this, &Impl::OnPlayerFall);
        Game::EventsManager::OnPlayerUsePowerUp.Unsubscribe(this, &Impl::OnPlayerUsePowerUp);
        Game::EventsManager::OnPlayerPush.Unsubscribe(this, &Impl::OnPlayerPush);
        Game::EventsManager::OnPlayerGetPowerUp.Unsubscribe(this, &Impl::OnPlayerGetPowerUp);
    }

    void Tick();
    bool Done() const { return _stopping && Engine::Time::FixedTime() >= _stopAt; }
    int ExitCode() const { return _exitCode; }
    const std::string& FailureReason() const { return _failure; }

private:
    // Match bookkeeping.
    void TrackMatch(double now);
    void BeginMatch(double now);
    void EndMatch(double now);
    void Fail(std::string reason);
    void OnPlayerFall(std::int32_t bunzoId);
    void OnPlayerUsePowerUp(std::int32_t bunzoId);
    void OnPlayerPush(std::int32_t bunzoId);
    void OnPlayerGetPowerUp(std::int32_t bunzoId);
    const Kart* KartWithId(std::int32_t bunzoId) const;

    // What the fingers do.
    void PlayMatch(float deltaTime);
    void SampleMatch();
    void PlayTutorial(double now, float deltaTime);
    void Steer(std::int32_t direction);
    void PressPowerUp();
    void NavigateMenus(double now);
    bool Press(const UITools::FlexibleUIButton* button, double now);
    std::optional<glm::vec3> TutorialTarget(const Kart& player);
    void ScanTutorialStage(double now);

    Settings _settings;
    AutoplayPilot _pilot;
    AutoplayTouch _touch;
    MatchReport _report;
    MatchReportSampler _sampler;
    bool _inMatch = false;
    // Also numbers the reports: the match in progress is _finished + 1.
    int _finished = 0;
    bool _stopping = false;
    // In game time, like the other times kept here.
    double _stopAt = 0.0;
    int _exitCode = 0;
    std::string _failure;
    double _idleSince = 0.0;      // when the autoplayer last left a match (or started)
    double _nextMenuPress = 0.0;
    // Refilled just before each call to the pilot; the karts belong to the scene, not to this
    // list.
    std::vector<const Kart*> _others;
    // The tutorial, as a player follows it: the side the hand showed, pushes done, box taken.
    std::int32_t _handSide = 0;
    int _pushes = 0;
    bool _tookBox = false;
    // Outlives the box's pickup and then serves as the origin for choosing the nearest kart.
    std::optional<glm::vec3> _boxPlace; // where the tutorial's box stood
    double _nextTutorialScan = 0.0;
    std::vector<const Kart*> _tutorialKarts;
    std::vector<const Game::PowerUpBox*> _tutorialBoxes;
};

void Autoplayer::Impl::Tick() {
    if (_stopping) return;
    // A player of the fixed steps, as the karts are: it acts at the start of every step, on the
    // state the last step left and with the step's own time, so its run is the same at every
    // frame rate.
    const double now = Engine::Time::FixedTime();
    const float deltaTime = Engine::Time::FixedDeltaTime();
    _touch.Tick();
    TrackMatch(now);
    if (_stopping) {
        _touch.ReleaseSteer();
        return;
    }
    if (_inMatch) {
        if (now - _report.startTime > _settings.matchLimitSeconds) {
            Fail(fmt::format("autoplay: match {} on level {} ({}) did not finish within {:g} s of game time",
                             _report.match, _report.level, _report.levelName, _settings.matchLimitSeconds));
            return;
        }
        const GameState state = GameDirector::instance->GameState();
        if (state == GameState::Game) {
            PlayMatch(deltaTime);
            SampleMatch();
        }
        else if (state == GameState::Tutorial) PlayTutorial(now, deltaTime);
        else _touch.ReleaseSteer();
        return;
    }
    _touch.ReleaseSteer();
    if (now - _idleSince > _settings.matchLimitSeconds) {
        Fail(fmt::format("autoplay: no match started within {:g} s of game time after {}",
                         _settings.matchLimitSeconds, _finished ? "the last match" : "the start"));
        return;
    }
    NavigateMenus(now);
}

// ---- Match bookkeeping ----------------------------------------------------

void Autoplayer::Impl::TrackMatch(double now) {
    const GameDirector* director = GameDirector::instance;
    // Without a director the state reads as Menu, so losing the director in mid-match closes that
    // match.
    const GameState state = director ? director->GameState() : GameState::Menu;
    // Only the change matters: while _inMatch agrees with the state, neither branch runs.
    if (!_inMatch && IsMatchState(state)) BeginMatch(now);
    else if (_inMatch && !IsMatchState(state)) EndMatch(now);
}

void Autoplayer::Impl::BeginMatch(double now) {
    const GameDirector& director = *GameDirector::instance;
    const std::int32_t level = director.CurrentLevel();
    const bool tutorial = director.GameState() == GameState::Tutorial;
    std::string name;
    if (const auto* info = Game::GameInfoManager::instance) {
        const auto& levels = info->levelProgression.levels;
        if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) name = levels[level].levelName;
    }
    _report.Begin(_finished + 1, level, std::move(name), tutorial, now);
    if (const auto* info = Game::GameInfoManager::instance) {
        _report.difficulty = std::string(Game::DifficultyName(info->DifficultyOf(level)));
        _report.maxSpeed = info->gameplayParams.maxSpeed;
    }
    _sampler.Reset();
    _inMatch = true;
    _pilot.Reset();
    _handSide = 0;
    _pushes = 0;
    _tookBox = false;
    _boxPlace.reset();
    _nextTutorialScan = now;
}

void Autoplayer::Impl::EndMatch(double now) {
    _inMatch = false;
    _idleSince = now;
    _touch.ReleaseSteer();
    // The tutorial is only ever won; a normal match is won when the player's kart never fell.
    bool playerFell = false;
    for (const std::int32_t id : _report.falls) playerFell = playerFell || id == 0;
    _report.Finish(_report.tutorial || !playerFell, now);
    // What the match earned, as the director recorded it at its end (the tutorial earns nothing).
    const auto* progress = Game::ProgressManager::instance;
    if (!_report.tutorial && progress && progress->LastResult()) {
        _report.stars = progress->LastResult()->award.stars;
        _report.coinsEarned = progress->LastResult()->award.Coins();
    }
    _report.opponentInView = _sampler.OpponentInViewShare();
    _report.topSpeed = _sampler.TopSpeed();
    if (_settings.report) {
        const std::string line = _report.ToJsonLine();
        std::fprintf(_settings.report, "%s\n", line.c_str());
        std::fflush(_settings.report);
    }
    ++_finished;
    if (_settings.matches > 0 && _finished >= _settings.matches) {
        _stopping = true;
        _stopAt = now + kLingerSeconds;
    }
}

void Autoplayer::Impl::Fail(std::string reason) {
    _touch.ReleaseSteer();
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::fflush(stderr);
    _failure = std::move(reason);
    _exitCode = 3;
    _stopping = true;
    _stopAt = Engine::Time::FixedTime();
}

void Autoplayer::Impl::OnPlayerFall(std::int32_t bunzoId) {
    if (!_inMatch) return;
    const Kart* kart = KartWithId(bunzoId);
    _report.AddFall(bunzoId, kart ? kart->LastFallCause() : Game::Bunzo::FallCause::Self);
}

void Autoplayer::Impl::SampleMatch() {
    const GameDirector& director = *GameDirector::instance;
    if (!director.player || !director.player->gameObject()->ActiveInHierarchy()) return;
    _others.clear();
    if (director.aiManager) {
        for (const auto* ai : director.aiManager->AiControllers()) _others.push_back(ai);
    }
    const Engine::Camera* camera = director.cameraManager ? director.cameraManager->mainCamera : nullptr;
    _sampler.Sample(*director.player, _others, camera);
}

void Autoplayer::Impl::OnPlayerUsePowerUp(std::int32_t bunzoId) {
    if (!_inMatch) return;
    // The event carries only an id, so the type is read from the kart while the event is being
    // handled. An id with no kart adds nothing.
    if (const Kart* kart = KartWithId(bunzoId)) _report.AddPowerUpUse(kart->CurrentPowerUp().powerUpType);
}

void Autoplayer::Impl::OnPlayerPush(std::int32_t bunzoId) {
    // Only the player's own pushes count towards the tutorial's third push.
    if (_inMatch && bunzoId == 0) ++_pushes;
}

void Autoplayer::Impl::OnPlayerGetPowerUp(std::int32_t bunzoId) {
    if (_inMatch && bunzoId == 0) _tookBox = true;
}

// Tries the player first, then the AI karts, skipping empty slots. Returns null when there is no
// director or no kart has the id.
const Kart* Autoplayer::Impl::KartWithId(std::int32_t bunzoId) const {
    const GameDirector* director = GameDirector::instance;
    if (!director) return nullptr;
    if (director->player && director->player->bunzoData.BunzoId == bunzoId) return director->player;
    if (!director->aiManager) return nullptr;
    for (const auto* ai : director->aiManager->AiControllers()) {
        if (ai && ai->bunzoData.BunzoId == bunzoId) return ai;
    }
    return nullptr;
}

// ---- Playing --------------------------------------------------------------

void Autoplayer::Impl::Steer(std::int32_t direction) {
    // Steering needs the game panel, whose object is the touch surface. Without it, or with
    // direction 0, the finger lifts.
    const MenuDirector* menu = MenuDirector::instance;
    if (direction == 0 || !menu || !Shown(menu->panelGame)) {
        _touch.ReleaseSteer();
        return;
    }
    // Already holding on that side: the finger stays put.
    const auto& held = _touch.SteerPoint();
    const float half = 0.5f * static_cast<float>(Engine::Screen::Width());
    // On a screen 1000 wide, a finger at x = 250 is not beyond 500 and direction -1 is not above
    // 0, so the two agree and nothing moves. Direction +1 disagrees, and the finger is dragged
    // across.
    if (held && ((held->x > half) == (direction > 0))) return;
    if (const auto point = AutoplayScreens::SteerPoint(direction, *menu->panelGame->gameObject())) {
        _touch.HoldSteer(*point);
    } else {
        // No free spot on the wanted side: lifting goes straight, while holding on would keep
        // turning the old way.
        _touch.ReleaseSteer();
    }
}

// A press that is not possible now is dropped, not queued; the callers decide again on a later
// tick.
void Autoplayer::Impl::PressPowerUp() {
    const MenuDirector* menu = MenuDirector::instance;
    if (!menu || !Shown(menu->panelGame) || _touch.Tapping()) return;
    if (const auto point = AutoplayScreens::PressPoint(menu->panelGame->powerUpButton)) _touch.Tap(*point);
}

void Autoplayer::Impl::PlayMatch(float deltaTime) {
    const GameDirector& director = *GameDirector::instance;
    const Kart* player = director.player;
    // With the player's kart missing or inactive there is nothing to steer, and a finger left down
    // would keep turning it on its return.
    if (!player || !player->gameObject()->ActiveInHierarchy()) {
        _touch.ReleaseSteer();
        return;
    }
    _others.clear();
    if (director.aiManager) {
        for (const auto* ai : director.aiManager->AiControllers()) _others.push_back(ai);
    }
    // Passes the level's stage but no target; the tutorial does the opposite.
    const AutoplayPilot::Command command =
        _pilot.Drive(*player, _others, director.CurrentLevelStage(), std::nullopt, deltaTime);
    Steer(command.direction);
    if (command.usePowerUp) PressPowerUp();
}

// Searching the whole scene hierarchy is costly, so the results are kept between scans and this
// returns early until the next one is due.
void Autoplayer::Impl::ScanTutorialStage(double now) {
    if (now < _nextTutorialScan) return;
    _nextTutorialScan = now + kTutorialScanSeconds;
    // Emptied before the scene check, so a missing scene leaves no pointers to its former karts
    // and boxes.
    _tutorialKarts.clear();
    _tutorialBoxes.clear();
    const GameDirector& director = *GameDirector::instance;
    if (!director.gameScene) return;
    const Engine::GameObject& scene = *director.gameScene->gameObject();
    for (const Kart* kart : scene.GetComponentsInChildren<Kart>()) {
        // The player is among the scene's karts and would otherwise be its own nearest target.
        if (kart != director.player) _tutorialKarts.push_back(kart);
    }
    for (const auto* box : scene.GetComponentsInChildren<Game::PowerUpBox>()) _tutorialBoxes.push_back(box);
}

std::optional<glm::vec3> Autoplayer::Impl::TutorialTarget(const Kart& player) {
    const glm::vec3 position = player.transform().Position();
    // When the bobbing arrow shows a platform (the refuge, as the first platform is about to fall),
    // a person heads for it.
    if (const auto* tutorial = dynamic_cast<const Game::TutorialManager*>(GameDirector::instance->tutorialManager)) {
        const auto& arrows = tutorial->tutorialArrowList;
        const auto& targets = tutorial->ArrowTargets();
        if (!arrows.empty() && !targets.empty() && targets[0] && arrows[0]->gameObject()->ActiveInHierarchy() &&
            targets[0]->gameObject()->GetComponent<Game::StageNode>()) {
            return targets[0]->Position();
        }
    }
    // Before the third push, the practice kart, the nearest one; after it, the box on the other
    // platform; once the box is taken, the karts that are left there.
    if (_pushes >= kTutorialPushes && !_tookBox) {
        const Game::PowerUpBox* nearest = nullptr;
        float best = 0.f;
        for (const auto* box : _tutorialBoxes) {
            if (!box->IsActiveAndEnabled() || !box->IsAvailable()) continue;
            const glm::vec3 offset = box->transform().Position() - position;
            const float distance = glm::dot(offset, offset);
            if (!nearest || distance < best) {
                nearest = box;
                best = distance;
            }
        }
        if (nearest) {
            _boxPlace = nearest->transform().Position();
            return _boxPlace;
        }
    }
    // Nearest to the kart, or once the box is taken nearest to where it stood: a kart that got
    // away onto the railed bridge cannot be pushed off, the ones by the box's open edges can.
    const glm::vec3 from = _tookBox && _boxPlace ? *_boxPlace : position;
    const Kart* nearest = nullptr;
    float best = 0.f;
    for (const Kart* kart : _tutorialKarts) {
        if (!kart->gameObject()->ActiveInHierarchy()) continue;
        // A kart on a crumbling or lost tile is no target: it is going anyway.
        if (!AutoplayPilot::SafeFloorAt(kart->transform().Position())) continue;
        const glm::vec3 offset = kart->transform().Position() - from;
        const float distance = glm::dot(offset, offset);
        if (!nearest || distance < best) {
            nearest = kart;
            best = distance;
        }
    }
    if (nearest) return nearest->transform().Position();
    return std::nullopt;
}

void Autoplayer::Impl::PlayTutorial(double now, float deltaTime) {
    const GameDirector& director = *GameDirector::instance;
    const MenuDirector* menu = MenuDirector::instance;
    const Kart* player = director.player;
    if (!player || !menu || !menu->panelTutorial) return;
    const Game::UI::PanelTutorial& overlay = *menu->panelTutorial;
    // The opening texts: the blocker covers the screen and there is nothing to do yet.
    if (overlay.tutorialBlock && overlay.tutorialBlock->gameObject()->ActiveInHierarchy()) {
        _touch.ReleaseSteer();
        return;
    }
    const Game::UI::HandTutorial* hand = overlay.handTutorial;
    // The hint's text is what the script sets and clears within its steps; the hand's fade is only
    // drawn (it follows the frame rate), so it is never what the autoplayer goes by.
    const bool handShown = hand && hand->tutorialText && !hand->tutorialText->text.empty();
    const bool lessonOfPushing = player->arrow && player->arrow->ActiveInHierarchy();
    const auto& held = player->CurrentPowerUp();
    const bool holdingPowerUp = held.powerUpType != Game::Structs::PowerUpType::None && !held.isActive;

    // The hand over the power-up button: press it.
    if (holdingPowerUp && handShown) {
        _touch.ReleaseSteer();
        PressPowerUp();
        return;
    }
    // The steering lesson: hold where the hand shows, until the lesson moves on to pushing.
    if (!lessonOfPushing) {
        if (handShown && hand->fingerPivot) {
            const float x = hand->fingerPivot->GetWorldRect().Center().x;
            _handSide = x > 0.5f * static_cast<float>(Engine::Screen::Width()) ? 1 : -1;
        }
        Steer(_handSide);
        return;
    }
    ScanTutorialStage(now);
    _others.clear();
    for (const Kart* kart : _tutorialKarts) _others.push_back(kart);
    const AutoplayPilot::Command command =
        _pilot.Drive(*player, _others, nullptr, TutorialTarget(*player), deltaTime);
    Steer(command.direction);
    if (command.usePowerUp && holdingPowerUp) PressPowerUp();
}

// ---- Menus ----------------------------------------------------------------

bool Autoplayer::Impl::Press(const UITools::FlexibleUIButton* button, double now) {
    const auto point = AutoplayScreens::PressPoint(button);
    // The pause starts only after a tap really went down, so a button still fading in is tried
    // again on the next tick.
    if (!point || !_touch.Tap(*point)) return false;
    _nextMenuPress = now + kMenuPressPause;
    return true;
}

void Autoplayer::Impl::NavigateMenus(double now) {
    const MenuDirector* menu = MenuDirector::instance;
    if (!menu || now < _nextMenuPress || _touch.Tapping() || AutoplayScreens::ScreenCovered()) return;
    const Game::UI::PanelMenu* mainMenu = menu->panelMenu;
    const Game::UI::PanelGameOver* result = menu->panelGameOver;
    const Game::UI::PanelCinematic* cinematic = menu->panelCinematic;
    if (_settings.level < 0) {
        // As a player would: the next level from the result, by way of the garage whenever the
        // coins reach a skin not owned yet.
        const bool shopping = AutoplayShopper::SkinToBuy().has_value();
        const Game::UI::PanelGarage* garage = mainMenu ? mainMenu->panelGarage : nullptr;
        if (Shown(result)) Press(shopping ? result->homeButton : result->nextLevelButton, now);
        else if (Shown(cinematic)) Press(cinematic->playButton, now);
        else if (Shown(garage)) Press(AutoplayShopper::NextPress(*garage), now);
        else if (Shown(mainMenu) && shopping) Press(AutoplayScreens::FindButton(*mainMenu->gameObject(), "GarageButton"), now);
        else if (Shown(mainMenu)) Press(mainMenu->playButton, now);
        return;
    }
    // A chosen level: back to the main menu, open the level selector, press the level's button.
    if (Shown(result)) {
        Press(result->homeButton, now);
        return;
    }
    if (Shown(cinematic)) {
        Press(cinematic->homeButton, now);
        return;
    }
    if (!Shown(mainMenu)) return;
    // A level the player has not opened has no button to press: it is started the way a developer
    // would, straight through the match flow, for tests and benchmarks of any level.
    if (Game::ProgressManager::instance && !Game::ProgressManager::instance->IsOpen(_settings.level)) {
        if (!Shown(mainMenu->panelLevelSelector) && mainMenu->playButton && mainMenu->playButton->interactable) {
            _nextMenuPress = now + kMenuPressPause;
            Game::UI::IMatchFlow::RequestStartGameAtLevel(_settings.level);
        }
        return;
    }
    const Game::UI::PanelLevelSelector* selector = mainMenu->panelLevelSelector;
    if (Shown(selector)) {
        int lowest = std::numeric_limits<int>::max();
        int highest = 0;
        for (const auto* entry : selector->levelList) {
            if (!entry || !entry->gameObject()->ActiveInHierarchy()) continue;
            if (entry->Level() == _settings.level) {
                Press(entry->levelButton, now);
                return;
            }
            lowest = std::min(lowest, entry->Level());
            highest = std::max(highest, entry->Level());
        }
        // Not on this page: turn the page towards it, as a player would.
        const auto* turn = _settings.level > highest ? selector->nextPage : selector->previousPage;
        if (turn && turn->interactable && turn->gameObject()->ActiveInHierarchy() &&
            (_settings.level > highest || _settings.level < lowest)) {
            Press(turn, now);
            return;
        }
        Fail(fmt::format("autoplay: level {} is not on the level selector", _settings.level));
        return;
    }
    Press(AutoplayScreens::FindButton(*mainMenu->gameObject(), "LevelsButton"), now);
}

// ---- Autoplayer -----------------------------------------------------------

// Looks at the screen and acts at the start of every fixed step.
Autoplayer::Autoplayer(Settings settings) : _impl(std::make_unique<Impl>(settings)) {
    Engine::Input::System().SetStepSource([impl = _impl.get()] { impl->Tick(); });
}

Autoplayer::~Autoplayer() {
    if (Engine::World::HasCurrent()) Engine::Input::System().SetStepSource({});
}

bool Autoplayer::Done() const { return _impl->Done(); }
int Autoplayer::ExitCode() const { return _impl->ExitCode(); }
const std::string& Autoplayer::FailureReason() const { return _impl->FailureReason(); }

} // namespace Scrumble
