#pragma once
// ---------------------------------------------------------------------------
// EventsManager: the static hub that decouples the game's components.
//
// It carries the gameplay and input notices (touches, karts moving, falling,
// pushing, power-ups, coin changes, sound cues). Per-tick work is not an
// event: it runs from the game's one tick list (GameTick).
//
// Every event is an ActionEventList in static storage that starts empty and
// is never cleared. Components subscribe when they are enabled and
// unsubscribe with an equal (target, operation) pair when they are disabled;
// a component destroyed while enabled is disabled first, so no list keeps a
// handler of a dead component and nothing ever needs resetting between
// matches or tests. Handlers of one event run in the order in which they
// subscribed. Kart events carry the kart's BunzoId.
//
// Usage:
//   EventsManager::OnPlayerFall.Subscribe(this, &TutorialManager::PlayerFall);   // OnEnable
//   EventsManager::OnPlayerFall.Unsubscribe(this, &TutorialManager::PlayerFall); // OnDisable
//   EventsManager::CastPlayerFall(bunzoData.BunzoId);
// ---------------------------------------------------------------------------
#include "core/ActionEventList.h"
#include "core/PointerEventData.h"
#include "core/SoundCue.h"

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Scrumble::Game {

class EventsManager {
public:
    EventsManager() = delete;

    // Callback kinds used by the events below.
    using ActionEvent = ActionEventList<>;
    using ActionEventInt = ActionEventList<std::int32_t>;
    using ActionEventPointerEventData = ActionEventList<const PointerEventData&>;
    using ActionEventBoolString = ActionEventList<bool, const std::string&>;
    using ActionEventSoundCue = ActionEventList<const SoundCue&>;

    // Callback kinds declared for the hub's users; no event uses them yet.
    using ActionEventBool = ActionEventList<bool>;
    using ActionEventBoolBool = ActionEventList<bool, bool>;
    using ActionEventColor = ActionEventList<const glm::vec4&>;
    using ActionEventString = ActionEventList<const std::string&>;
    using ActionEventVector3 = ActionEventList<const glm::vec3&>;

    // The events, in declaration order.
    static inline ActionEventPointerEventData OnTap;         // a release that qualifies as a tap, just before OnRelease
    static inline ActionEventPointerEventData OnPress;       // pointer down on the game screen
    static inline ActionEventPointerEventData OnRelease;     // every pointer up on the game screen
    static inline ActionEventPointerEventData OnDrag;        // every drag movement on the game screen
    static inline ActionEventInt OnPlayerMoving;             // kart id, after its movement work in a physics step
    static inline ActionEventInt OnPlayerFall;               // kart id, when it falls
    static inline ActionEventInt OnPlayerPush;               // id of the kart whose bumper pushed
    static inline ActionEventInt OnPlayerGetPowerUp;         // kart id, took a power-up while holding none
    static inline ActionEventInt OnPlayerUsePowerUp;         // kart id, at the end of using its power-up
    static inline ActionEvent OnChangeSound;                 // sound settings changed
    static inline ActionEvent OnChangeLanguage;              // language changed
    static inline ActionEvent OnCloseInterstitial;           // an interstitial advert was closed
    static inline ActionEventInt OnGoldUpdated;              // change in coins, new minus old
    static inline ActionEventBoolString OnEndPurchasing;     // success flag and a text
    static inline ActionEventSoundCue OnSoundCue;            // a moment that makes a sound (see SoundCue)

    // Raise operations: each calls the handlers subscribed at its start.
    static void CastOnTap(const PointerEventData& ped);
    static void CastOnPress(const PointerEventData& ped);
    static void CastOnRelease(const PointerEventData& ped);
    static void CastOnDrag(const PointerEventData& ped);
    static void CastPlayerMoving(std::int32_t val);
    static void CastPlayerFall(std::int32_t val);
    static void CastPlayerPush(std::int32_t val);
    static void CastPlayerGetPowerUp(std::int32_t val);
    static void CastPlayerUsePowerUp(std::int32_t val);
    static void CastChangeSound();
    static void CastChangeLanguage();
    static void CastCloseInterstitial();
    static void CastGoldUpdated(std::int32_t val);
    static void CastEndPurchasing(bool b, const std::string& val);
    static void CastSoundCue(const SoundCue& cue);
};

} // namespace Scrumble::Game
