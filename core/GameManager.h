#pragma once
// ---------------------------------------------------------------------------
// GameManager: the one application-wide component.
//
// It is the clock of the game: the engine's physics-step callback runs the
// fixed step of the game's tick list, its frame callback the update pass and
// its late-frame callback the late pass (see GameTick and TickPhase). There is only ever one: a second
// manager logs an error and stays switched off. It also reads the stored sound, music and notification settings,
// measures the screen (once at creation, again 0.2 s later, since the size
// may settle after start-up, and whenever the window is resized) and
// publishes what the interface and the touch steering need: the reference resolution, the tablet and aspect flags and the
// notch heights. It lives on a scene object of the first scene and survives
// every later scene load.
// ---------------------------------------------------------------------------
#include <string>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/Component.h"

namespace Scrumble::Game {

class GameManager : public Engine::Behaviour<GameManager> {
public:
    static inline GameManager* instance = nullptr;
    static GameManager* Instance() { return instance; }

    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isNotificationsOn = true;
    bool isPaused = false;
    bool isNormalRatio = true;
    bool isIpad = false;
    int ftueStep = 0;
    int notchTop = 0;
    int notchBottom = 0;
    glm::vec2 currentResolution{1080.f, 1920.f};
    glm::vec2 worldDelimeters{0.f, 0.f};
    std::string currentLanguage = "en-US";

    // Recomputes isNormalRatio from the current screen size.
    void UpdateRatio();
    // Stores the sound and music settings; subscribed to OnChangeSound.
    void ChangeSound();
    void ChangeMusic() {}
    void TurnOffMusic() {}
    // Toggles pause through the global time scale.
    void DoPause();
    // True with the given chance in percent (a uniform draw in [0, 100] that is <= percentage).
    bool Lotery(float percentage);
    // MD5 of the UTF-8 bytes of input, 32 lower-case hexadecimal digits.
    std::string GetMd5Hash(const std::string& input) const;
    // Stores ftueStep.
    void UpdateGameStepInfo();
    void ActiveLanguage() { currentLanguage = "en-US"; }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CalculateResolution();
    Engine::Routine RecalculateResolutionLater();

    glm::ivec2 _measured{0, 0}; // the screen size of the last measure
};

} // namespace Scrumble::Game
