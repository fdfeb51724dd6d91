#pragma once
// ---------------------------------------------------------------------------
// TutorialManager: the scripted first-launch tutorial.
//
// Setup (called by the match director as it enters the Tutorial state)
// builds the tutorial stage from "Levels/Tutorial", puts the player's kart
// on checkpoint 0 and starts one timed routine that teaches, in order:
//   Input    steer left for a second, then right for a second (the time
//            adds up across interruptions; the hand shows where to press)
//   Push     fence pair 0 opens; push the practice kart three times
//   Fall     "get out": 3 s later the first platform drops (its kart falls
//            with it); respawns now use checkpoint 1
//   PowerUp  12 s after the escape notice: fence pair 1 opens; take the
//            box (the kart stops once, until the first power-up use), use
//            the power-up and push the last karts into the water
//   Finish   the second fall of a kart other than the player's ends it:
//            the match director's GameOver(true), and 0.5 s later the
//            overlay hides and the stage is destroyed
// It speaks through timed notices, the hand guide, bobbing arrows over the
// current targets (one tween handle for all of them, so hiding any arrow
// stops the bobbing of the one shown last) and the arrow on the player's
// kart that turns towards target 0. The hand's words name the controls of
// the device the player last used (TutorialHints) and change when the player
// picks up another one while a hint shows.
//
// Handlers are subscribed on the event hub by the routine, step by step;
// whatever is still subscribed when the manager is switched off is
// unsubscribed then, so the hub never keeps a handler of a dead manager.
// The match state stays Tutorial throughout; the director ignores falls in it.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/PointerEventData.h"
#include "core/Structs.h"
#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "flow/ITutorialScript.h"
#include "tutorial/TutorialHints.h"

namespace Engine {
class Canvas;
class Image;
class Transform;
} // namespace Engine

namespace Scrumble::Game {

class TutorialStage;

class TutorialManager : public Engine::Behaviour<TutorialManager>, public ITutorialScript {
public:
    static constexpr float kFenceImpulse = 5250.f;  // along each opened fence's forward axis
    static constexpr float kNoticeHeight = 300.f;   // where notices stand on the canvas
    static constexpr float kArrowHeight = 2.5f;     // of a resource arrow over its target
    static constexpr float kArrowBob = 0.5f;        // local rise of a bobbing arrow
    static constexpr float kSteeringSeconds = 1.f;  // of steering per direction

    std::vector<Engine::Canvas*> canvasTutorialList; // world canvases, one per resource arrow
    std::vector<Engine::Image*> tutorialArrowList;   // the arrow image of each canvas

    // Builds the stage and starts the tutorial (a tutorial still running is stopped first).
    void Setup() override;
    // Leaves a running tutorial at once (home or another level from the pause): the script stops,
    // its handlers leave the hub, the stage, overlay, hand, arrows and notice go, and the player's
    // kart drives normally again. The tutorial stays not completed, so the next play starts it over.
    void Stop() override;
    // The script is under way (between Setup and its end or Stop).
    bool Running() const { return static_cast<bool>(_routine) && !_finished; }

    // The script's state, for the interface, tests and tools.
    Structs::TutorialPhase TutorialPhase() const { return _tutorialPhase; }
    std::int32_t HandPosIndex() const { return _handPosIndex; }
    std::int32_t CurrentCheckpoint() const { return _currentCheckpoint; }
    std::int32_t PlayersFallen() const { return _playersFallen; }
    std::int32_t PlayerPushes() const { return _playerPush; }
    float InputTimer() const { return _inputTimer; }
    bool FirstTimeBox() const { return _firstTimeBox; }
    // The hint the hand shows now, worded for the device last used.
    std::string Info() const;
    TutorialStage* Stage() const { return _tutorialStage.Get(); }
    const Engine::Tween& ArrowTween() const { return _arrowTween; }
    const std::vector<Engine::Transform*>& ArrowTargets() const { return _arrowTargetList; }
    // The routine has passed its last step.
    bool Finished() const { return _finished; }

    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Which hub handlers are subscribed, so that each is unsubscribed exactly once.
    struct Subscriptions {
        bool update = false;
        bool pointer = false;
        bool fall = false;
        bool push = false;
        bool powerUps = false;
    };

    Engine::Routine StartTutorial();
    // What the stage, the player and the panels must offer before the script can index them.
    bool CanRun() const;

    // Hub handlers.
    void DoUpdate();
    void OnPress(const PointerEventData& pressData);
    void OnRelease(const PointerEventData& releaseData);
    void PlayerFall(std::int32_t bunzoId);
    void PlayerPush(std::int32_t bunzoId);
    void PlayerGetPowerUp(std::int32_t bunzoId);
    void PlayerUsePowerUp(std::int32_t bunzoId);

    void SubscribeUpdate(bool on);
    void SubscribePointer(bool on);
    void SubscribeFall(bool on);
    void SubscribePush(bool on);
    void SubscribePowerUps(bool on);
    void UnsubscribeAll();

    // Steering lesson and arrows (TutorialManagerArrows.cpp).
    void UpdateSteering();
    void UpdateResourceArrows();
    void TurnPlayerArrow(const Engine::Transform& target);
    void ShowResourceArrow(std::size_t index, Engine::Transform* target);
    void HideResourceArrow(std::size_t index);

    void OpenFences(std::int32_t checkpoint);
    void Notify(const std::string& text, float duration) const;
    void HandTap(const glm::vec3& position);
    // Rewords a hint on show when the player has changed device.
    void FollowInputDevice();
    glm::vec3 SteeringHintPosition(std::int32_t index) const;
    static bool IsPlayer(std::int32_t bunzoId);

    bool _firstTimeBox = true;
    std::int32_t _handPosIndex = 0;
    std::int32_t _currentCheckpoint = 0;
    std::int32_t _playersFallen = 0;
    std::int32_t _playerPush = 0;
    float _inputTimer = 0.f;
    TutorialHints::Hint _hint = TutorialHints::Hint::TurnLeft;
    Engine::InputDevice _hintDevice = Engine::InputDevice::Touch; // the device the hint on show is worded for
    Structs::TutorialPhase _tutorialPhase = Structs::TutorialPhase::Input;
    Engine::Tween _arrowTween;
    std::vector<Engine::Transform*> _arrowTargetList;
    Engine::Ref<TutorialStage> _tutorialStage; // empty once the stage is gone
    Engine::RoutineHandle _routine;
    Subscriptions _subscribed;
    bool _finished = false;
};

} // namespace Scrumble::Game
