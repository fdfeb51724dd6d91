// The mixer's voice cap and priorities, groups, pause and ducking, heard through its output.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

namespace {

using Engine::AudioClip;
using Engine::AudioGroup;
using Engine::AudioMixer;
using Engine::VoiceParams;

std::shared_ptr<const AudioClip> Constant(float value, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), value);
    return clip;
}

// Mean absolute level of the next `frames` frames of the mix, left channel.
double Level(AudioMixer& mixer, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) sum += std::abs(out[static_cast<std::size_t>(i) * 2]);
    return sum / frames / 32767.0;
}

VoiceParams Params(int priority, AudioGroup group = AudioGroup::Effects, bool world = false) {
    VoiceParams p;
    p.priority = priority;
    p.group = group;
    p.world = world;
    p.loop = true;
    return p;
}

TEST(AudioMixerTest, AFullVoiceSetGivesTheLowestOldestVoiceToAnEqualOrHigherSoundAndNeverCutsAHigherOne) {
    AudioMixer mixer(3);
    const auto clip = Constant(0.1f, 1.f);
    const auto lowOld = mixer.Play(clip, Params(1));
    const auto lowNew = mixer.Play(clip, Params(1));
    const auto high = mixer.Play(clip, Params(9));
    // Equal priority takes the oldest of the lowest.
    const auto equal = mixer.Play(clip, Params(1));
    EXPECT_TRUE(equal.Valid());
    EXPECT_FALSE(mixer.IsPlaying(lowOld));
    EXPECT_TRUE(mixer.IsPlaying(lowNew));
    // Lower than everything playing: dropped, nothing cut.
    EXPECT_FALSE(mixer.Play(clip, Params(0)).Valid());
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    // Higher takes a low one, never the high one.
    EXPECT_TRUE(mixer.Play(clip, Params(5)).Valid());
    EXPECT_TRUE(mixer.IsPlaying(high));
    EXPECT_FALSE(mixer.IsPlaying(lowNew));
}

TEST(AudioMixerTest, GroupsSilenceAtOnceAndThePausedWorldHoldsItsPlaceWhileMusicIsLowered) {
    AudioMixer mixer(4);
    const auto effect = mixer.Play(Constant(0.2f, 0.5f), [] {
        VoiceParams p = Params(1, AudioGroup::Effects, true);
        p.loop = false;
        return p;
    }());
    const auto music = mixer.Play(Constant(0.2f, 2.f), Params(9, AudioGroup::Music));
    const double both = Level(mixer, 2048);
    EXPECT_GT(both, 0.1);

    mixer.SetGroupGain(AudioGroup::Music, 0.f);
    Level(mixer, AudioMixer::kBlockFrames); // one block of ramp
    const double effectOnly = Level(mixer, 2048);
    EXPECT_NEAR(effectOnly, both / 2, both * 0.05);

    // Paused: the world sound stands still (it would have ended within the 0.5 s) and is silent.
    mixer.SetWorldPaused(true);
    EXPECT_EQ(Level(mixer, 44100), 0.0);
    EXPECT_TRUE(mixer.IsPlaying(effect));
    mixer.SetWorldPaused(false);
    EXPECT_GT(Level(mixer, 1024), 0.05);

    // Music ducked to a third under the pause.
    mixer.SetGroupGain(AudioGroup::Music, 1.f);
    mixer.Stop(effect);
    Level(mixer, 4096);
    const double full = Level(mixer, 2048);
    mixer.SetMusicDuck(1.f / 3.f);
    Level(mixer, AudioMixer::kBlockFrames);
    EXPECT_NEAR(Level(mixer, 2048), full / 3, full * 0.05);
    EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST(AudioMixerTest, AOneShotEndsAndFreesItsVoiceAndAStoppedVoiceFadesInsteadOfClicking) {
    AudioMixer mixer(2);
    VoiceParams once = Params(1);
    once.loop = false;
    const auto shot = mixer.Play(Constant(0.5f, 0.01f), once);
    Level(mixer, 1000);
    EXPECT_FALSE(mixer.IsPlaying(shot));
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    const auto loop = mixer.Play(Constant(0.5f, 1.f), Params(1));
    Level(mixer, AudioMixer::kBlockFrames);
    mixer.Stop(loop);
    std::vector<std::int16_t> out(AudioMixer::kBlockFrames * 2);
    mixer.Mix(out.data(), AudioMixer::kBlockFrames);
    // Falls steadily from full to nothing over the block.
    EXPECT_GT(out[0], 10000);
    EXPECT_LT(std::abs(out[(AudioMixer::kBlockFrames - 1) * 2]), 200);
    EXPECT_EQ(Level(mixer, 256), 0.0);
}

} // namespace
