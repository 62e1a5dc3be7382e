// The software mixer behind the window's audio device, rendered block by block as the audio thread does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/audio/AudioMixer.h"

namespace AudioTests {
namespace {

using engine::AudioClipData;
using engine::AudioMixer;

// Values below are picked for this rate: a glide over the full range moves gain by 0.2 a frame,
// and a time of 0.003 s is frame 3.
constexpr int kRate = 1000;  // output frames a second: the glides take 5 frames

std::shared_ptr<const AudioClipData> Clip(std::vector<float> samples, int channels = 1, int rate = kRate) {
    auto clip = std::make_shared<AudioClipData>();
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}
// A constant level, `frames` long.
std::shared_ptr<const AudioClipData> Level(float value, std::size_t frames, int rate = kRate) {
    return Clip(std::vector<float>(frames, value), 1, rate);
}

// Two floats a frame, left then right, so frame n starts at index 2n. The buffer is filled with 99
// first so that a sample the mixer leaves unwritten fails the test instead of passing for silence.
std::vector<float> Render(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(AudioMixer, MonoVoiceReachesBothChannelsAtItsGainAndEndsWithItsClip) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Clip({0.5f, -0.5f, 0.25f}), 0.5f, 1.0f, false);
    // Four frames from a clip of three: the last must be written as zeros, and the voice must be
    // gone by the end of that same block.
    auto out = Render(mixer, 4);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, -0.25f, -0.25f, 0.125f, 0.125f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, StereoVoiceKeepsItsChannelsAndLoopsWithoutAGap) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f, 0.4f}, 2), 1.0f, 1.0f, true);
    // Five frames from a clip of two wrap twice. Gain 1 at whole positions leaves the samples
    // untouched, so exact comparison works.
    auto out = Render(mixer, 5);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST(AudioMixer, PitchAndTheClipsOwnRateSetTheSpeed) {
    AudioMixer mixer(kRate);
    // Pitch 2 reads every second frame; a clip at half the output rate is read at half speed, in between
    // frames interpolated.
    mixer.Start(1, Clip({0.0f, 0.1f, 0.2f, 0.3f}), 1.0f, 2.0f, false);
    // Read positions are 0, 2 and 4; 4 is past the last frame, so the third frame is silent and
    // the voice no longer adds to the next render.
    auto fast = Render(mixer, 3);
    EXPECT_FLOAT_EQ(fast[0], 0.0f);
    EXPECT_FLOAT_EQ(fast[2], 0.2f);
    EXPECT_FLOAT_EQ(fast[4], 0.0f);  // ended after two frames
    // 500 / 1000 gives a step of half a frame: positions 0, 0.5 and 1, the middle one halfway
    // between 0 and 0.2.
    mixer.Start(2, Clip({0.0f, 0.2f}, 1, kRate / 2), 1.0f, 1.0f, false);
    auto slow = Render(mixer, 3);
    EXPECT_FLOAT_EQ(slow[0], 0.0f);
    EXPECT_FLOAT_EQ(slow[2], 0.1f);
    EXPECT_FLOAT_EQ(slow[4], 0.2f);
}

TEST(AudioMixer, PauseWritesSilenceAndHoldsEveryVoiceWhereItIs) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f}), 1.0f, 1.0f, false);
    Render(mixer, 1);
    mixer.SetPaused(true);
    // The voice has two frames left. If it moved on during these two, it would have ended and
    // nothing would follow the pause.
    EXPECT_EQ(Render(mixer, 2), std::vector<float>(4, 0.0f));
    mixer.SetPaused(false);
    auto out = Render(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
}

TEST(AudioMixer, GainChangesStopsAndTheMasterVolumeGlideInsteadOfJumping) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Level(1.0f, 100), 1.0f, 1.0f, false);
    mixer.Set(1, 0.0f, 1.0f);
    auto down = Render(mixer, 6);
    EXPECT_FLOAT_EQ(down[0], 0.8f);  // a fifth of the way a frame
    EXPECT_FLOAT_EQ(down[8], 0.0f);
    mixer.Set(1, 1.0f, 1.0f);
    mixer.SetMasterVolume(0.5f);
    auto up = Render(mixer, 6);
    // The glide is a fixed step, not a share of the distance: the master goes 1, 0.8, 0.6, 0.5 and
    // settles in three frames, while the voice needs all five from 0 to 1.
    EXPECT_FLOAT_EQ(up[0], 0.2f * 0.8f);  // both glide: the voice up, the master down
    EXPECT_FLOAT_EQ(up[10], 0.5f);
    // Stop fades from the current gain, so the first frame is 0.8 × 0.5. The voice is dropped once
    // it reaches zero; the clip has 100 frames and can't have run out by then.
    mixer.Stop(1);
    auto stop = Render(mixer, 6);
    EXPECT_FLOAT_EQ(stop[0], 0.4f);
    EXPECT_FLOAT_EQ(stop[10], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, LoudVoicesAreClampedAndTheOldestVoiceMakesRoomPastTheLimit) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Level(0.8f, 10), 1.0f, 1.0f, false);
    mixer.Start(2, Level(0.8f, 10), 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 1.0f);
    // The first kMaxVoices - 2 of these fit beside voices 1 and 2; the last two each push out the
    // oldest. They are silent, so anything heard afterwards would come from voice 1 or 2.
    for (AudioMixer::VoiceId id = 3; id < 3 + AudioMixer::kMaxVoices; ++id) mixer.Start(id, Level(0.0f, 10), 1.0f, 1.0f, false);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    // Voices 1 and 2 went first: what is left is silent.
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

// The fixed ids need kMaxVoices to lie between 40 and 99: voice 40 must exist to be stopped, and
// the id ranges must not overlap, since starting an id in use restarts it instead of adding a
// voice.
TEST(AudioMixer, PastTheLimitAFadingVoiceGoesFirstAndALoopOnlyForAnotherLoop) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Level(0.5f, 10), 1.0f, 1.0f, true);  // the music, oldest of all
    for (AudioMixer::VoiceId id = 2; id <= AudioMixer::kMaxVoices; ++id) mixer.Start(id, Level(0.0f, 100), 1.0f, 1.0f, false);
    mixer.Stop(40);
    EXPECT_TRUE(mixer.Start(100, Level(0.0f, 100), 1.0f, 1.0f, false));  // takes the fading voice's place
    // PlayingVoices leaves out the fading voice, so the count is full again only if that one gave
    // way; losing a playing voice would leave it one short.
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::kMaxVoices);
    for (AudioMixer::VoiceId id = 101; id < 101 + AudioMixer::kMaxVoices; ++id) mixer.Start(id, Level(0.0f, 100), 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f) << "the music was dropped for a one-shot";
    // Once every voice loops, a one-shot finds no room; another loop ends the oldest.
    for (AudioMixer::VoiceId id = 200; id < 200 + AudioMixer::kMaxVoices - 1; ++id) mixer.Start(id, Level(0.0f, 100), 1.0f, 1.0f, true);
    EXPECT_FALSE(mixer.Start(300, Level(0.0f, 100), 1.0f, 1.0f, false));
    EXPECT_TRUE(mixer.Start(301, Level(0.0f, 100), 1.0f, 1.0f, true));
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(AudioMixer, PitchZeroHoldsTheVoiceSilentWhereItIs) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f}), 1.0f, 1.0f, false);
    Render(mixer, 1);
    mixer.Set(1, 1.0f, 0.0f);
    // Silence, not the sample at the held position repeated: that would give 0.2 in every frame.
    EXPECT_EQ(Render(mixer, 10), std::vector<float>(20, 0.0f));
    EXPECT_EQ(mixer.PlayingVoices(), 1u);
    mixer.Set(1, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
}

TEST(AudioMixer, StartingAnIdInUseRestartsItAndStartTimesSkipIntoTheClip) {
    AudioMixer mixer(kRate);
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, 1.0f, false);
    Render(mixer, 2);
    // 0.003 s × 1000 is frame 3, the sample 0.4. Had the old voice simply gone on, the next sample
    // would be 0.3.
    mixer.Start(1, Clip({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, 1.0f, false, 0.003);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.4f);
}

}  // namespace
}  // namespace AudioTests
