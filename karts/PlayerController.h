#pragma once
// ---------------------------------------------------------------------------
// PlayerController: the kart the person drives.
//
// A finger on the left half of the screen steers left, on the right half
// right; there is no dead zone, so while a finger is down the kart always
// turns, and lifting it goes straight (which is what releases a charged
// dash). Touches arrive as the hub's OnPress, OnDrag and OnRelease. The
// input is a state the finger holds: it is followed in every match state,
// so a finger put down during the count-down steers the moment the kart may
// move and a release is always seen, but the kart's input is written only
// while it may move. Setup forgets any finger, so every match starts clean.
// A finger steers fully (exactly -1 or +1). With no touch held the keys
// steer fully and a game controller as far as its stick or triggers are
// pushed (Engine::Input::Steering: dead zone and response curve there);
// space or the pad's A button use the power-up. A press the menus took
// (Resume pressed with A) is swallowed and never reaches the kart.
//
// The HUD's power-up button calls OnTapPowerUp; the request waits in the
// input until the kart can move. The kart mirrors its power-up state to the
// in-game screen (IPowerUpHud): the held type on every change,
// the remaining fraction every frame while one runs. The name label above the kart shows for 7 seconds
// after each Setup, never in the tutorial level.
// ---------------------------------------------------------------------------
#include <glm/vec2.hpp>

#include "core/PointerEventData.h"
#include "karts/BunzoController.h"
#include "karts/IPowerUpHud.h"

namespace Scrumble::Game::Bunzo {

class PlayerController : public Engine::Behaviour<PlayerController, BunzoController> {
public:
    static constexpr float kNameLabelSeconds = 7.f;

    Engine::GameObject* playerName = nullptr; // the name label above the kart

    void Setup(Engine::Transform* initialPosition) override;
    // Requests the held power-up; bound to the HUD's power-up button.
    void OnTapPowerUp();

    // -1 for a pointer at or left of the middle of the screen, +1 right of it.
    static std::int32_t DirectionFromScreenX(float x);

    bool ScreenInput() const { return _screenInput; }
    const glm::vec2& CurrentClick() const { return _currentClick; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void DoUpdate() override;
    void GetPowerUp(Structs::PowerUpType powerUpType) override;
    void CheckPowerUps() override;

private:
    void OnPress(const PointerEventData& pressData);
    void OnDrag(const PointerEventData& dragData);
    void OnRelease(const PointerEventData& releaseData);
    // Writes what the finger or the keys hold now into the kart's input.
    void ApplyHeldInput();
    void DisableName();
    // The in-game screen's power-up button and fill; nothing to show without a HUD (headless runs).
    static IPowerUpHud* Hud();
    void ShowPowerUpButton(Structs::PowerUpType powerUpType);
    void ShowPowerUpFill(float fillAmount);

    bool _screenInput = false;
    glm::vec2 _currentClick{0.f};
};

} // namespace Scrumble::Game::Bunzo
