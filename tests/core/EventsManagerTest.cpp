/*
 * Checks that each cast of the event hub reaches its own event with its arguments intact. A
 * recorder subscribes one handler per event, every handler appends a line of text to one shared
 * log, and the log is compared with the full expected list, so a missing, doubled, crossed or
 * reordered delivery fails. The recorder must be unwired before it is destroyed, because the
 * events are static and outlive it. A second round of casts then has to leave the log empty.
 */
#include "core/EventsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Scrumble::Game::EventsManager;
using Scrumble::Game::PointerEventData;

namespace {

// Records what every event delivered; unsubscribes everything it subscribed
// when it goes, the way a component does when it is disabled.
struct Recorder {
    // Filled in order of delivery, which the test compares as well as the content.
    std::vector<std::string> log;

    void Tick(const char* name) { log.emplace_back(name); }
    void ChangeSound() { Tick("ChangeSound"); }
    void ChangeLanguage() { Tick("ChangeLanguage"); }
    void CloseInterstitial() { Tick("CloseInterstitial"); }
    // Writes both x values, cut to whole numbers, so that swapped positions show up: position 10
    // and press position 4 give "Tap(10,4)".
    void Pointer(const char* name, const PointerEventData& ped) {
        log.push_back(std::string(name) + "(" + std::to_string(int(ped.position.x)) + "," +
                      std::to_string(int(ped.pressPosition.x)) + ")");
    }
    void Tap(const PointerEventData& ped) { Pointer("Tap", ped); }
    void Press(const PointerEventData& ped) { Pointer("Press", ped); }
    void Release(const PointerEventData& ped) { Pointer("Release", ped); }
    void Drag(const PointerEventData& ped) { Pointer("Drag", ped); }
    void Kart(const char* name, std::int32_t val) { log.push_back(std::string(name) + std::to_string(val)); }
    void Moving(std::int32_t val) { Kart("Moving", val); }
    void Fall(std::int32_t val) { Kart("Fall", val); }
    void Push(std::int32_t val) { Kart("Push", val); }
    void GetPowerUp(std::int32_t val) { Kart("GetPowerUp", val); }
    void UsePowerUp(std::int32_t val) { Kart("UsePowerUp", val); }
    void Gold(std::int32_t val) { Kart("Gold", val); }
    // The flag becomes a plus or minus sign, so true with "pack" is logged as "Purchase+pack".
    void Purchase(bool b, const std::string& val) { log.push_back("Purchase" + std::string(b ? "+" : "-") + val); }

    // Subscribes or unsubscribes every handler, in the hub's declaration order.
    void Wire(bool subscribe) {
        using E = EventsManager;
        // Generic because the events take handlers with different arguments. Using one list for
        // both directions keeps the pairs equal, so what was subscribed is also what gets removed.
        const auto both = [subscribe](auto& event, auto* target, auto method) {
            if (subscribe)
                event.Subscribe(target, method);
            else
                event.Unsubscribe(target, method);
        };
        both(E::OnTap, this, &Recorder::Tap);
        both(E::OnPress, this, &Recorder::Press);
        both(E::OnRelease, this, &Recorder::Release);
        both(E::OnDrag, this, &Recorder::Drag);
        both(E::OnPlayerMoving, this, &Recorder::Moving);
        both(E::OnPlayerFall, this, &Recorder::Fall);
        both(E::OnPlayerPush, this, &Recorder::Push);
        both(E::OnPlayerGetPowerUp, this, &Recorder::GetPowerUp);
        both(E::OnPlayerUsePowerUp, this, &Recorder::UsePowerUp);
        both(E::OnChangeSound, this, &Recorder::ChangeSound);
        both(E::OnChangeLanguage, this, &Recorder::ChangeLanguage);
        both(E::OnCloseInterstitial, this, &Recorder::CloseInterstitial);
        both(E::OnGoldUpdated, this, &Recorder::Gold);
        both(E::OnEndPurchasing, this, &Recorder::Purchase);
    }
};

// The karts' numbers run from 1 to 5, so a value delivered to the wrong event can be told apart in
// the log.
void CastEverything() {
    PointerEventData ped;
    ped.position = {10.f, 0.f};
    ped.pressPosition = {4.f, 0.f};
    EventsManager::CastOnTap(ped);
    EventsManager::CastOnPress(ped);
    EventsManager::CastOnRelease(ped);
    EventsManager::CastOnDrag(ped);
    EventsManager::CastPlayerMoving(1);
    EventsManager::CastPlayerFall(2);
    EventsManager::CastPlayerPush(3);
    EventsManager::CastPlayerGetPowerUp(4);
    EventsManager::CastPlayerUsePowerUp(5);
    EventsManager::CastChangeSound();
    EventsManager::CastChangeLanguage();
    EventsManager::CastCloseInterstitial();
    // A negative amount shows that the sign survives the trip.
    EventsManager::CastGoldUpdated(-30);
    EventsManager::CastEndPurchasing(true, "pack");
}

TEST(EventsManagerTest, EachRaiseReachesItsOwnEventWithItsArguments) {
    Recorder recorder;
    recorder.Wire(true);
    CastEverything();
    // Has to be called by hand before the recorder leaves scope, as it has no destructor to do it.
    recorder.Wire(false);

    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"Tap(10,4)", "Press(10,4)",
                                        "Release(10,4)", "Drag(10,4)", "Moving1", "Fall2", "Push3", "GetPowerUp4",
                                        "UsePowerUp5", "ChangeSound", "ChangeLanguage", "CloseInterstitial",
                                        "Gold-30", "Purchase+pack"}));

    // Unsubscribing with equal pairs left every list as empty as it started.
    recorder.log.clear();
    // The recorder is still alive here, so a handler left subscribed would write to the log and be
    // caught.
    CastEverything();
    EXPECT_TRUE(recorder.log.empty());
}

} // namespace
