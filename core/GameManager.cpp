#include "core/GameManager.h"

#include <cmath>

#include <fmt/format.h>

#include "core/BoolPrefs.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "engine/Md5.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "utils/TorvoUtils.h"

namespace Scrumble::Game {

namespace {
std::string Bool(bool b) { return b ? "True" : "False"; }
std::string Vec(const glm::vec2& v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

// The world point that the main camera shows at the screen's lower-left corner (depth 0);
// the origin when the scene has no camera yet.
glm::vec2 LowerLeftWorldPoint() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {0.f, 0.f};
    return glm::vec2(camera->ScreenToWorldPoint({0.f, 0.f, 0.f}));
}
} // namespace

void GameManager::Awake() {
    // The game has one clock: a second manager would run every tick twice, so it refuses,
    // says so and stays switched off (the first keeps running as before).
    if (instance && instance != this) {
        TorvoUtils::LogError("GameManager: one already runs; this second one stays off");
        SetEnabled(false);
        return;
    }
    instance = this;
    gameObject()->DontDestroyOnLoad();
    EventsManager::OnChangeSound.Subscribe(this, &GameManager::ChangeSound);

    isSoundOn = BoolPrefs::GetBool("SOUND_ACTIVE", true);
    isMusicOn = BoolPrefs::GetBool("MUSIC_ACTIVE", true);
    isNotificationsOn = BoolPrefs::GetBool("NOTIFICATION_ACTIVE", true);
    ftueStep = Engine::Prefs::GetInt("FTUE_STEP", 0);

    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    TorvoUtils::Log(fmt::format("HEIGHT: {} WIDTH: {}", height, width));
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    TorvoUtils::Log(fmt::format("RATIO: {}", ratio));
    isNormalRatio = ratio < 1.8f;

    // The camera's world point for the screen's lower-left corner; the interface reads it.
    worldDelimeters = TorvoUtils::Abs(LowerLeftWorldPoint());
    TorvoUtils::Log("Esquina inferior: " + Vec(worldDelimeters));

    CalculateResolution();
    StartRoutine(RecalculateResolutionLater());

    // The tween library needs no set-up: tweens are never recycled and
    // always check their target, which is what the game relies on.
    currentLanguage = "en-US";
}

void GameManager::OnDestroy() {
    if (instance != this) return; // a refused second manager never subscribed
    // Unsubscribed so that the hub never calls a freed manager.
    EventsManager::OnChangeSound.Unsubscribe(this, &GameManager::ChangeSound);
    instance = nullptr;
}

Engine::Routine GameManager::RecalculateResolutionLater() {
    co_await Engine::WaitSeconds(0.2f);
    CalculateResolution();
}

void GameManager::CalculateResolution() {
    const int h = Engine::Screen::Height();
    const int w = Engine::Screen::Width();
    _measured = {w, h};
    const float ratio = static_cast<float>(h) / static_cast<float>(w);
    isIpad = ratio <= 1.5f;
    isNormalRatio = ratio < 1.8f;
    float scale = 0.f;
    if (isIpad) {
        scale = static_cast<float>(w) * 1920.f / static_cast<float>(h);
        currentResolution = {scale, 1920.f};
    } else {
        scale = static_cast<float>(h) * 1080.f / static_cast<float>(w);
        currentResolution = {1080.f, scale};
    }
    const Engine::SafeArea safe = Engine::Screen::GetSafeArea();
    notchTop = h - static_cast<int>(std::trunc(safe.height)) - static_cast<int>(std::trunc(safe.y));
    notchBottom = static_cast<int>(std::trunc(safe.y));
    TorvoUtils::Log(fmt::format("Is Ipad: {} Screen Height: {} Screen width: {} Scale Factor: {} Current Res: {}",
                                Bool(isIpad), h, w, scale, Vec(currentResolution)),
                    glm::vec4(1.f, 0.f, 0.f, 1.f));
}

void GameManager::UpdateRatio() {
    isNormalRatio = static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width()) < 1.8f;
}

void GameManager::ChangeSound() {
    BoolPrefs::SetBool("SOUND_ACTIVE", isSoundOn);
    BoolPrefs::SetBool("MUSIC_ACTIVE", isMusicOn);
}

void GameManager::DoPause() {
    Engine::Time::SetTimeScale(isPaused ? 1.f : 0.f);
    isPaused = !isPaused;
}

bool GameManager::Lotery(float percentage) { return Engine::Random::Global().Range(0.f, 100.f) <= percentage; }

std::string GameManager::GetMd5Hash(const std::string& input) const { return Engine::Md5Hex(input); }

void GameManager::UpdateGameStepInfo() { Engine::Prefs::SetInt("FTUE_STEP", ftueStep); }

// The rules (karts, brains, boxes, the arena's crumbling, the tutorial) run once per fixed step,
// so they play the same at every frame rate.
void GameManager::FixedUpdate() {
    if (instance == this) GameTick::RunFixedStep();
}

void GameManager::Update() {
    if (instance != this) return;
    // A resized window is measured again before the update pass, so the canvas's match and the
    // notch bands follow it in the same frame.
    if (_measured != glm::ivec2(Engine::Screen::Width(), Engine::Screen::Height())) CalculateResolution();
    GameTick::RunUpdate();
}

void GameManager::LateUpdate() {
    if (instance == this) GameTick::RunLate();
}

} // namespace Scrumble::Game
