// The rumble: the player's fall, a shove it gives, a projectile striking near it; nothing for other
// karts' moments far away, nothing with the vibration switch off, nothing without a pad that rumbles.
#include "tests/karts/KartFixture.h"

#include "core/BoolPrefs.h"
#include "engine/platform/Input.h"
#include "haptics/RumbleListener.h"
#include "karts/PlayerController.h"

namespace KartTesting {
namespace {

using Feel = RumbleListener::Feel;

// Casts kart events and sound cues through the static EventsManager and reads back the rumble
// request they leave on an injected gamepad. The constructor sets up the player's kart, the
// listener and a pad that can rumble. After then isolates the request of a single moment, and
// ExpectFeel compares it with the listener's own constants, so retuning a feel does not break the
// tests.
class RumbleListenerTest : public KartFixture {
protected:
    RumbleListenerTest() {
        player = PlayerOnArena(2);
        Engine::GameObject::Create("Rumble")->AddComponent<RumbleListener>();
        Pads().InjectAdded(4, "Rumbler", true);
        Pads().InjectButton(4, Engine::GamepadButton::A, true);
        Steps(1);
    }
    static Engine::GamepadState& Pads() { return Engine::Input::System().Gamepads(); }
    // What the moment asked of the pad, if anything.
    static std::optional<Engine::GamepadState::RumbleRequest> After(const std::function<void()>& moment) {
        // Empties out any request left by an earlier moment, so the second take can only return
        // what this one asked for. No step runs in between, so the listener has to answer during
        // the cast itself.
        Pads().TakeRumble();
        moment();
        return Pads().TakeRumble();
    }
    static void ExpectFeel(const std::optional<Engine::GamepadState::RumbleRequest>& got, const Feel& feel,
                           const char* name) {
        // A fatal failure leaves only this helper, before the empty optional is read; the calling
        // test carries on with its next moment.
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(got->low, feel.low) << name;
        EXPECT_EQ(got->high, feel.high) << name;
        EXPECT_EQ(got->seconds, feel.seconds) << name;
    }
    PlayerController* player = nullptr;
};

TEST_F(RumbleListenerTest, ThePlayersOwnMomentsRumbleAndOthersFarAwayDoNot) {
    const std::int32_t id = player->bunzoData.BunzoId;
    const glm::vec3 here = player->transform().Position();
    ExpectFeel(After([&] { EventsManager::CastPlayerFall(id); }), RumbleListener::kFall, "fall");
    ExpectFeel(After([&] { EventsManager::CastPlayerPush(id); }), RumbleListener::kShoveGiven, "shove given");
    ExpectFeel(After([&] { EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::ProjectileHit, here)); }),
               RumbleListener::kHit, "hit");
    ExpectFeel(After([&] { EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::GiantShove, here, id)); }),
               RumbleListener::kGiantShove, "giant shove");

    EXPECT_FALSE(After([&] { EventsManager::CastPlayerFall(id + 5); })) << "another kart's fall";
    EXPECT_FALSE(After([&] { EventsManager::CastPlayerPush(id + 5); })) << "a push by a kart that is not there";
    // One unit beyond the reach along x, so the same cue that rumbled at the kart's own position
    // must now stay silent.
    const glm::vec3 far = here + glm::vec3(RumbleListener::kHitReach + 1.f, 0.f, 0.f);
    EXPECT_FALSE(After([&] { EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::ProjectileHit, far)); }))
        << "a strike out of reach";
}

TEST_F(RumbleListenerTest, TheVibrationSwitchAndAPadThatCannotRumbleSilenceIt) {
    const std::int32_t id = player->bunzoData.BunzoId;
    // The listener already exists when the setting changes, so it has to respect the switch at the
    // time of the event.
    BoolPrefs::SetBool(RumbleListener::kSetting, false);
    EXPECT_FALSE(After([&] { EventsManager::CastPlayerFall(id); }));
    BoolPrefs::SetBool(RumbleListener::kSetting, true);
    // The same fall rumbles again, which ties the silence above to the switch and leaves it on for
    // the pad check below.
    EXPECT_TRUE(After([&] { EventsManager::CastPlayerFall(id); }));

    // The rumbling pad goes first, leaving the quiet one as the only pad that could be asked.
    Pads().InjectRemoved(4);
    Pads().InjectAdded(5, "Quiet pad", false);
    Pads().InjectButton(5, Engine::GamepadButton::A, true);
    Steps(1);
    EXPECT_FALSE(Engine::Input::CanRumble());
    EXPECT_FALSE(After([&] { EventsManager::CastPlayerFall(id); }));
}

} // namespace
} // namespace KartTesting
