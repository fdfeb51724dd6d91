// Set-up, the timed routine, the hub handlers and the fences of the tutorial.
#include "tutorial/TutorialManager.h"

#include <fmt/format.h>

#include "arena/StageNode.h"
#include "camera/CameraManager.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "flow/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "karts/PlayerController.h"
#include "powerups/PowerUpBox.h"
#include "utils/TorvoUtils.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialStageBuilder.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"
#include "ui/PanelNotifications.h"
#include "ui/UiPlace.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game {

namespace {

using Phase = Structs::TutorialPhase;

// Records a subscription state; false when it already was `on`, so each change subscribes once.
bool Changes(bool& subscribed, bool on) {
    if (subscribed == on) return false;
    subscribed = on;
    return true;
}

// Null while there is no director, so a player found here also proves that GameDirector::instance
// is set.
Bunzo::PlayerController* Player() { return GameDirector::instance ? GameDirector::instance->player : nullptr; }
UI::MenuDirector* Menu() { return UI::MenuDirector::instance; }
UI::PanelTutorial* Panel() { return Menu() ? Menu()->panelTutorial : nullptr; }

} // namespace

// Resets the script's state, builds the stage, checks its parts and only then places the kart and
// starts the routine. The check has to follow the build because it counts what the stage holds.
void TutorialManager::Setup() {
    // A second Setup (a retry from the pause) starts over rather than running two scripts on one
    // stage, and nothing of the first run's hand, arrows or notice stays.
    Stop();

    _tutorialPhase = Phase::Input;
    _playersFallen = 0;
    _playerPush = 0;
    _handPosIndex = 0;
    _currentCheckpoint = 0;
    _firstTimeBox = true;
    _hint = TutorialHints::Hint::TurnLeft;
    _arrowTargetList.clear();
    _finished = false;

    Engine::GameObject* stage = gameObject()->GetWorld().InstantiateTemplate(kTutorialStagePath, &transform());
    stage->transform().SetParent(GameDirector::instance ? GameDirector::instance->gameScene : nullptr, true);
    _tutorialStage = stage->GetComponent<TutorialStage>();
    _tutorialStage->Setup();

    Bunzo::PlayerController* player = Player();
    if (!CanRun()) {
        // Without its parts the script would index past them; the player gets a normal match instead.
        TorvoUtils::LogError("TutorialManager: the tutorial stage, the player's kart or the tutorial panels lack a "
                             "part the script needs; skipping the tutorial");
        // The stage built above is still there on this path; a later Stop finds it through
        // _tutorialStage and clears it away, although no routine was started.
        _finished = true;
        if (GameDirector::instance) GameDirector::instance->GameOver(true);
        return;
    }
    // The kart stands still through the opening notices; StartTutorial turns its driving on for
    // the steering lesson.
    player->autoMove = false;
    player->Setup(_tutorialStage->bunzoCheckPoints[static_cast<std::size_t>(_currentCheckpoint)]);
    GameDirector::instance->cameraManager->Setup();
    Panel()->Show(0.f);

    // Gives every canvas an empty target slot before the routine starts: ShowResourceArrow ignores
    // an index that has no slot, and UpdateResourceArrows skips slots that are null.
    for (std::size_t i = 0; i < canvasTutorialList.size(); ++i) {
        HideResourceArrow(i);
        _arrowTargetList.push_back(nullptr);
    }
    _routine = StartRoutine(StartTutorial());
}

void TutorialManager::Stop() {
    // A stage left standing counts as running too, which covers a Setup that gave up after
    // building it. After a normal end both are false, since _finished is set and the stage
    // reference is empty.
    const bool wasRunning = Running() || _tutorialStage.Get();
    // The routine goes first so that it cannot subscribe anything after UnsubscribeAll. The
    // handlers go before the stage because DoUpdate reads target transforms that belong to it.
    if (_routine) StopRoutine(_routine);
    _routine = {};
    UnsubscribeAll();
    // With nothing to leave, the kart, the panels and _finished stay as they are; this is the
    // usual way out when Setup calls Stop the first time.
    if (!wasRunning) return;
    for (std::size_t i = 0; i < canvasTutorialList.size(); ++i) HideResourceArrow(i);
    if (TutorialStage* built = _tutorialStage.Get()) Engine::GameObject::Destroy(built->gameObject());
    _tutorialStage.Reset();
    if (Bunzo::PlayerController* player = Player()) {
        // The script may have stopped the kart at the box or taken its engine away for the opening.
        player->autoMove = true;
        // Undoes the freeze from PlayerGetPowerUp, in case the player leaves while the kart waits
        // at the box.
        if (player->myRb) player->myRb->SetKinematic(false);
        if (player->arrow) player->arrow->SetActive(false);
    }
    if (UI::PanelTutorial* panel = Panel()) {
        panel->HideHandTap();
        panel->Hide(true);
    }
    if (Menu() && Menu()->panelNotifications) Menu()->panelNotifications->Clear();
    _finished = true;
}

// The minimum sizes follow from the indexes the script uses: checkpoints 0 and 1, two fences for
// each of them (0 to 3), platforms 0 and 1, karts 0 to 2, resource arrows 0 and 1, and one hand
// position per steering direction.
bool TutorialManager::CanRun() const {
    const TutorialStage* stage = _tutorialStage.Get();
    const UI::PanelTutorial* panel = Panel();
    const bool stageReady = stage && stage->bunzoCheckPoints.size() >= 2 && stage->fences.size() >= 4 &&
                            stage->mapNodes.size() >= 2 && stage->tutorialBunzos.size() >= 3 && stage->powerUpBox;
    const bool arrowsReady = canvasTutorialList.size() >= 2 && tutorialArrowList.size() >= canvasTutorialList.size();
    // Menu() is only dereferenced once panel is known to be set, and Panel() is null without a
    // menu.
    const bool panelsReady = panel && panel->handTutorial && panel->tutorialBlock && panel->tutorialPos.size() >= 2 &&
                             Menu()->panelNotifications && Menu()->panelGame && Menu()->panelGame->powerUpButton;
    return stageReady && arrowsReady && panelsReady && Player() && GameDirector::instance->cameraManager;
}

// Runs the lessons in order, sleeping between them until a handler moves _tutorialPhase on:
// UpdateSteering sets Push, PlayerPush sets Fall and PlayerFall sets Finish. PowerUp is set by the
// routine itself. The raw player and stage pointers are held across the waits, which relies on
// Stop ending the routine before it destroys the stage.
Engine::Routine TutorialManager::StartTutorial() {
    Bunzo::PlayerController* player = Player();
    TutorialStage* stage = _tutorialStage.Get();

    // The opening takes 1 + 2 + 4 + 4 = 11 seconds before the kart starts to drive.
    co_await Engine::WaitSeconds(1.f);
    Notify("Hi, I'm Bunzo", 2.f);
    co_await Engine::WaitSeconds(2.f);
    Notify("Please help me to be the last one standing", 3.5f);
    co_await Engine::WaitSeconds(4.f);
    Notify("I'll move by my own, you just need to help me turn", 3.5f);
    co_await Engine::WaitSeconds(4.f);

    // Steering lesson.
    player->autoMove = true;
    Panel()->tutorialBlock->gameObject()->SetActive(false);
    // Shown before the update is subscribed, so that _hintDevice already holds the device this
    // hint was worded for when FollowInputDevice first compares it.
    HandTap(SteeringHintPosition(_handPosIndex));
    // Steering time is counted from here on; turning during the opening adds nothing.
    SubscribeUpdate(true);
    SubscribePointer(true);
    co_await Engine::WaitUntil([this] { return _tutorialPhase == Phase::Push; });

    // Pushing lesson.
    SubscribePointer(false);
    SubscribeFall(true);
    SubscribePush(true);
    // Already on in this lesson, so a box taken before the script asks for it is handled as well.
    SubscribePowerUps(true);
    Notify("Now try to push that Bunzo", 2.5f);
    // Slot 0 is also the target that the arrow on the player's kart turns towards.
    ShowResourceArrow(0, &stage->tutorialBunzos[0]->transform());
    player->arrow->SetActive(true);
    OpenFences(_currentCheckpoint);
    co_await Engine::WaitUntil([this] { return _tutorialPhase == Phase::Fall; });

    // Escape lesson.
    SubscribePush(false);
    // Moved on before the platform drops, so a player who goes down with it respawns on the second
    // one. The same index later selects the second pair of fences.
    _currentCheckpoint = 1;
    Notify("The first platform is going to fall, Get out of there!", 3.f);
    // Hiding before showing again ends the old endless bob while _arrowTween still refers to it;
    // the next show overwrites that handle.
    HideResourceArrow(0);
    ShowResourceArrow(0, &stage->mapNodes[1]->transform());
    co_await Engine::WaitSeconds(3.f);
    stage->mapNodes[0]->Disable();
    co_await Engine::WaitSeconds(9.f);

    // Power-up lesson. A tutorial already won stays won (the stage's layout keeps that from
    // happening, but a Finish overwritten here would leave the routine waiting for ever).
    if (_tutorialPhase != Phase::Finish) _tutorialPhase = Phase::PowerUp;
    Notify("Now try to hit the Box in the other platform", 2.5f);
    HideResourceArrow(0);
    ShowResourceArrow(0, &stage->powerUpBox->transform());
    co_await Engine::WaitSeconds(2.f);
    // Opens fences 2 and 3, 3 + 9 + 2 = 14 seconds after the escape notice.
    OpenFences(_currentCheckpoint);
    co_await Engine::WaitUntil([this] { return _tutorialPhase == Phase::Finish; });

    // End.
    SubscribeUpdate(false);
    SubscribePowerUps(false);
    player->arrow->SetActive(false);
    HideResourceArrow(0);
    HideResourceArrow(1);
    GameDirector::instance->GameOver(true);
    co_await Engine::WaitSeconds(0.5f);
    Panel()->Hide();
    // Asks the reference again instead of using the local pointer, since the stage may have gone
    // during the wait after GameOver.
    if (TutorialStage* built = _tutorialStage.Get()) Engine::GameObject::Destroy(built->gameObject());
    _tutorialStage.Reset();
    // The routine handle stays set after the end, so this flag is what makes Running() false.
    _finished = true;
}

// Fences are stored in pairs by checkpoint: checkpoint 0 uses entries 0 and 1, checkpoint 1 uses 2
// and 3. A checkpoint without a full pair opens nothing.
void TutorialManager::OpenFences(std::int32_t checkpoint) {
    const std::vector<Engine::Rigidbody*>& fences = _tutorialStage->fences;
    const std::size_t first = static_cast<std::size_t>(checkpoint) * 2;
    if (first + 1 >= fences.size()) return;
    Engine::Rigidbody* pair[] = {fences[first], fences[first + 1]};
    // Both fences are released before either is pushed, as the impulse could not move a body still
    // held by its constraints.
    for (Engine::Rigidbody* fence : pair) fence->SetConstraints(Engine::RigidbodyConstraints::None);
    for (Engine::Rigidbody* fence : pair)
        fence->AddForce(fence->transform().Forward() * kFenceImpulse, Engine::ForceMode::Impulse);
    for (Engine::Rigidbody* fence : pair) fence->gameObject()->SetLayer(kOpenedFenceLayer);
}

void TutorialManager::OnPress(const PointerEventData& /*pressData*/) { Panel()->HideHandTap(); }

// Brings back the hand that OnPress hid, at the step reached by now, which UpdateSteering may have
// advanced during the press.
void TutorialManager::OnRelease(const PointerEventData& /*releaseData*/) {
    // Once both steps are done there is no place left to point at.
    if (static_cast<std::size_t>(_handPosIndex) >= Panel()->tutorialPos.size()) return;
    HandTap(SteeringHintPosition(_handPosIndex));
}

// The player's own falls only lead to a respawn and are never counted; the second fall among the
// other karts finishes the tutorial.
void TutorialManager::PlayerFall(std::int32_t bunzoId) {
    if (IsPlayer(bunzoId)) {
        Player()->Respawn(_tutorialStage->bunzoCheckPoints[static_cast<std::size_t>(_currentCheckpoint)]);
        return;
    }
    if (++_playersFallen == 2) {
        // From here on a fall of the player no longer causes a respawn either, as both cases share
        // this handler.
        SubscribeFall(false);
        _tutorialPhase = Phase::Finish;
    }
}

void TutorialManager::PlayerPush(std::int32_t bunzoId) {
    if (!IsPlayer(bunzoId)) return;
    // Testing for exactly 3 changes the phase once; a fourth push arriving before the routine
    // wakes leaves it alone.
    if (++_playerPush == 3) _tutorialPhase = Phase::Fall;
}

// Points the hand at the power-up button on every pickup, but stops the kart only for the first.
// UpdateSteering has already set _hint to UsePowerUp, so the words match.
void TutorialManager::PlayerGetPowerUp(std::int32_t bunzoId) {
    if (!IsPlayer(bunzoId)) return;
    const auto* button = Menu()->panelGame->powerUpButton->gameObject()->GetComponent<Engine::RectTransform>();
    HandTap(button ? UI::UiPlace::WorldPosition(*button) : glm::vec3(0.f));
    if (_firstTimeBox) {
        // The kart waits where it took the box until the player has tried the power-up.
        Player()->autoMove = false;
        // Clearing autoMove only ends the driving; a kinematic body is also no longer moved by
        // forces or collisions while it waits.
        Player()->myRb->SetKinematic(true);
    }
}

// Moves the arrows to the remaining karts: slot 0, which the player's own arrow follows, takes
// kart 1, and slot 1 takes kart 2.
void TutorialManager::PlayerUsePowerUp(std::int32_t bunzoId) {
    if (!IsPlayer(bunzoId)) return;
    Notify("Push the other ones out", 2.5f);
    Panel()->HideHandTap();
    HideResourceArrow(0);
    ShowResourceArrow(0, &_tutorialStage->tutorialBunzos[1]->transform());
    HideResourceArrow(1);
    ShowResourceArrow(1, &_tutorialStage->tutorialBunzos[2]->transform());
    if (_firstTimeBox) {
        // Cleared on the first use, so later boxes neither stop nor release the kart.
        _firstTimeBox = false;
        Player()->autoMove = true;
        Player()->myRb->SetKinematic(false);
    }
}

// Has no null checks of its own; it relies on CanRun having found the menu and its notification
// panel.
void TutorialManager::Notify(const std::string& text, float duration) const {
    Menu()->panelNotifications->ShowNotification(text, duration, kNoticeHeight);
}

std::string TutorialManager::Info() const { return TutorialHints::Text(_hint, Engine::Input::LastDevice()); }

void TutorialManager::HandTap(const glm::vec3& position) {
    _hintDevice = Engine::Input::LastDevice();
    Panel()->handTutorial->TapWithText(position, Info());
}

// Runs every frame but does work only when the device differs from the one last recorded, which
// HandTap also updates.
void TutorialManager::FollowInputDevice() {
    const Engine::InputDevice device = Engine::Input::LastDevice();
    if (device == _hintDevice) return;
    _hintDevice = device;
    // Only a hint on show is reworded; a hidden one takes the new words when it shows again.
    Engine::Text* text = Panel() && Panel()->handTutorial ? Panel()->handTutorial->tutorialText : nullptr;
    if (text && !text->text.empty()) text->text = Info();
}

// Does not check the index: callers pass steps 0 and 1, and OnRelease tests the range first.
glm::vec3 TutorialManager::SteeringHintPosition(std::int32_t index) const {
    return Panel()->TutorialPosition(static_cast<std::size_t>(index));
}

bool TutorialManager::IsPlayer(std::int32_t bunzoId) {
    const Bunzo::PlayerController* player = Player();
    return player && player->bunzoData.BunzoId == bunzoId;
}

// Changes makes a repeated call with the same state do nothing, here and in the other Subscribe
// methods, so they can be called without knowing what is on.
void TutorialManager::SubscribeUpdate(bool on) {
    if (!Changes(_subscribed.update, on)) return;
    if (on) GameTick::Register(TickPhase::Tutorial, this, &TutorialManager::DoUpdate);
    else GameTick::Unregister(TickPhase::Tutorial, this, &TutorialManager::DoUpdate);
}

// Press and release share one flag because they work as a pair: one hides the hand, the other
// restores it.
void TutorialManager::SubscribePointer(bool on) {
    if (!Changes(_subscribed.pointer, on)) return;
    EventsManager::OnPress.SetSubscribed(on, this, &TutorialManager::OnPress);
    EventsManager::OnRelease.SetSubscribed(on, this, &TutorialManager::OnRelease);
}

void TutorialManager::SubscribeFall(bool on) {
    if (Changes(_subscribed.fall, on))
        EventsManager::OnPlayerFall.SetSubscribed(on, this, &TutorialManager::PlayerFall);
}

void TutorialManager::SubscribePush(bool on) {
    if (Changes(_subscribed.push, on))
        EventsManager::OnPlayerPush.SetSubscribed(on, this, &TutorialManager::PlayerPush);
}

void TutorialManager::SubscribePowerUps(bool on) {
    if (!Changes(_subscribed.powerUps, on)) return;
    EventsManager::OnPlayerGetPowerUp.SetSubscribed(on, this, &TutorialManager::PlayerGetPowerUp);
    EventsManager::OnPlayerUsePowerUp.SetSubscribed(on, this, &TutorialManager::PlayerUsePowerUp);
}

// Can run at any step of the script, since handlers that are already off are skipped.
void TutorialManager::UnsubscribeAll() {
    SubscribeUpdate(false);
    SubscribePointer(false);
    SubscribeFall(false);
    SubscribePush(false);
    SubscribePowerUps(false);
}

// Switching the manager off stops its routine; it must take its handlers off the hub with it.
void TutorialManager::OnDisable() { UnsubscribeAll(); }

// The loops bind each element by reference so that a remapped pointer lands in the list itself
// rather than in a loop copy.
void TutorialManager::RemapReferences(const Engine::CloneMap& map) {
    for (Engine::Canvas*& canvas : canvasTutorialList) map.Remap(canvas);
    for (Engine::Image*& arrow : tutorialArrowList) map.Remap(arrow);
}

} // namespace Scrumble::Game
