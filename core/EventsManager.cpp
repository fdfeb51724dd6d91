/*
 * Each Cast function passes its arguments unchanged to Raise on its own event. Nothing here
 * filters, checks or remembers a notice, so the right moment and any order between events are up
 * to the caller.
 */
#include "core/EventsManager.h"

namespace Scrumble::Game {

void EventsManager::CastOnTap(const PointerEventData& ped) { OnTap.Raise(ped); }
void EventsManager::CastOnPress(const PointerEventData& ped) { OnPress.Raise(ped); }
void EventsManager::CastOnRelease(const PointerEventData& ped) { OnRelease.Raise(ped); }
void EventsManager::CastOnDrag(const PointerEventData& ped) { OnDrag.Raise(ped); }
void EventsManager::CastPlayerMoving(std::int32_t val) { OnPlayerMoving.Raise(val); }
void EventsManager::CastPlayerFall(std::int32_t val) { OnPlayerFall.Raise(val); }
void EventsManager::CastPlayerPush(std::int32_t val) { OnPlayerPush.Raise(val); }
void EventsManager::CastPlayerGetPowerUp(std::int32_t val) { OnPlayerGetPowerUp.Raise(val); }
void EventsManager::CastPlayerUsePowerUp(std::int32_t val) { OnPlayerUsePowerUp.Raise(val); }
// Carries no values: GameManager::ChangeSound stores its isSoundOn and isMusicOn as they stand, so
// set those flags before casting.
void EventsManager::CastChangeSound() { OnChangeSound.Raise(); }
void EventsManager::CastChangeLanguage() { OnChangeLanguage.Raise(); }
void EventsManager::CastCloseInterstitial() { OnCloseInterstitial.Raise(); }
// Pass the difference, not the balance: going from 100 coins to 70 is -30.
void EventsManager::CastGoldUpdated(std::int32_t val) { OnGoldUpdated.Raise(val); }
void EventsManager::CastEndPurchasing(bool b, const std::string& val) { OnEndPurchasing.Raise(b, val); }
void EventsManager::CastSoundCue(const SoundCue& cue) { OnSoundCue.Raise(cue); }

} // namespace Scrumble::Game
