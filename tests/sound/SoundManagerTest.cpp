// The soundscape heard through a capturing backend: a sound's onset at its moment, the settings
// toggles at once, and pause lowering the music.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FrameCounter.h"
#include "sound/SoundManager.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Scrumble::Game;

constexpr int kFrameSamples = 735; // 44100 / 60

// Keeps everything mixed, as a WAV file would.
class CaptureBackend final : public Engine::AudioBackend {
public:
    explicit CaptureBackend(std::vector<std::int16_t>& out) : _out(out) {}
    void Advance(Engine::AudioMixer& mixer, float seconds) override {
        const int frames = _frames.FramesFor(seconds);
        _chunk.resize(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(_chunk.data(), frames);
        _out.insert(_out.end(), _chunk.begin(), _chunk.end());
    }
    std::string Name() const override { return "capture"; }

private:
    std::vector<std::int16_t>& _out;
    std::vector<std::int16_t> _chunk;
    Engine::FrameCounter _frames;
};

class SoundManagerTest : public TestSupport::GameTest {
protected:
    struct Settings {
        bool sound = true;
        bool music = true;
    };
    // Runs a fresh world with the soundscape for `frames` frames; before each, `beforeFrame(frame, manager)`.
    std::vector<std::int16_t> Run(int frames, Settings settings,
                                  const std::function<void(int, GameManager&)>& beforeFrame = {}) {
        std::vector<std::int16_t> samples;
        Engine::World run;
        Engine::FrameDriver steps(run);
        run.System<Engine::AudioSystem>().SetBackend(std::make_unique<CaptureBackend>(samples));
        GameManager* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->isSoundOn = settings.sound;
        manager->isMusicOn = settings.music;
        Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        for (int frame = 0; frame < frames; ++frame) {
            if (beforeFrame) beforeFrame(frame, *manager);
            steps.Step();
        }
        return samples;
    }

    // Root-mean-square level of frames [from, to) of the left channel, 0 to 1.
    static double Rms(const std::vector<std::int16_t>& s, int fromFrame, int toFrame) {
        double sum = 0.0;
        for (int f = fromFrame * kFrameSamples; f < toFrame * kFrameSamples; ++f) {
            const double v = s[static_cast<std::size_t>(f) * 2] / 32767.0;
            sum += v * v;
        }
        return std::sqrt(sum / ((toFrame - fromFrame) * kFrameSamples));
    }
};

TEST_F(SoundManagerTest, AShoveIsHeardFromTheFrameItHappensIn) {
    constexpr int kShoveFrame = 30;
    const auto quiet = Run(60, {});
    const auto shoved = Run(60, {}, [](int frame, GameManager&) {
        if (frame == kShoveFrame) EventsManager::CastPlayerPush(3);
    });
    ASSERT_EQ(quiet.size(), shoved.size());
    ASSERT_EQ(quiet.size(), 60u * kFrameSamples * 2);
    std::size_t first = quiet.size();
    for (std::size_t i = 0; i < quiet.size(); ++i)
        if (quiet[i] != shoved[i]) {
            first = i;
            break;
        }
    // Everything else is the same to the sample, and the shove starts within its own frame.
    EXPECT_EQ(static_cast<int>(first / 2 / kFrameSamples), kShoveFrame);
    EXPECT_LT(first / 2 % kFrameSamples, 64u);
}

TEST_F(SoundManagerTest, TheTogglesSilenceTheirGroupsAtOnce) {
    const auto shoveEveryFifteen = [](int frame, GameManager&) {
        if (frame % 15 == 0) EventsManager::CastPlayerPush(1);
    };
    const auto silent = Run(60, {false, false}, shoveEveryFifteen);
    EXPECT_EQ(Rms(silent, 0, 60), 0.0);
    const auto musicOnly = Run(60, {false, true}, shoveEveryFifteen);
    const auto musicAlone = Run(60, {false, true});
    EXPECT_EQ(musicOnly, musicAlone); // no shove is heard
    EXPECT_GT(Rms(musicOnly, 0, 60), 0.01);

    // Sound switched off in the middle: from the next frame on nothing at all.
    const auto switched = Run(60, {true, false}, [&](int frame, GameManager& manager) {
        shoveEveryFifteen(frame, manager);
        if (frame == 32) manager.isSoundOn = false;
    });
    EXPECT_GT(Rms(switched, 0, 32), 0.01);
    EXPECT_EQ(Rms(switched, 33, 60), 0.0);
}

TEST_F(SoundManagerTest, PauseAndALostWindowLowerTheMusicAndResumeRestoresIt) {
    struct Case {
        const char* name;
        std::function<void(GameManager&, bool)> pause;
    };
    const Case cases[] = {
        {"pause panel", [](GameManager& m, bool on) { m.isPaused = on; }},
        {"focus lost", [](GameManager&, bool on) { Engine::World::Current().NotifyFocus(!on); }},
        {"minimised", [](GameManager&, bool on) { Engine::World::Current().NotifyPause(on); }},
    };
    // The music plays on under the pause, only lower: compared window by window with a run without it.
    const auto unpaused = Run(120, {false, true});
    for (const Case& c : cases) {
        const auto samples = Run(120, {false, true}, [&](int frame, GameManager& manager) {
            if (frame == 40) c.pause(manager, true);
            if (frame == 80) c.pause(manager, false);
        });
        EXPECT_EQ(Rms(samples, 1, 40), Rms(unpaused, 1, 40)) << c.name;
        EXPECT_NEAR(Rms(samples, 42, 80) / Rms(unpaused, 42, 80), 0.35, 0.02) << c.name;
        EXPECT_NEAR(Rms(samples, 82, 120) / Rms(unpaused, 82, 120), 1.0, 0.02) << c.name;
    }
}

} // namespace
