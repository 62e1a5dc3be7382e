// Audio sources on the null device: what plays, for how long, and what the listener pause and the master
// volume do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio/AudioTestSupport.h"

namespace AudioTests {
namespace {

using engine::AudioSource;

TEST(AudioSource, PlayRecordsTheClipWithItsTimeAndEndsWhenTheClipHasPlayedInRealTime) {
    AudioRig rig;
    rig.rt.Step(3);
    AudioSource* source = rig.Source("Speaker", rig.shortClip);
    source->SetVolume(0.5f);
    // Slow motion does not slow sounds down.
    rig.rt.Time().SetTimeScale(0.25f);
    // At a quarter of the speed the clip would last 32 frames if it followed scaled time; the
    // checks below expect the usual eight.
    source->Play();
    ASSERT_EQ(rig.Null().Played().size(), 1u);
    const engine::AudioPlayRecord& played = rig.Null().Played()[0];
    EXPECT_EQ(played.clip, "Short");
    EXPECT_EQ(played.source, "Speaker");
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FALSE(played.oneShot);
    EXPECT_TRUE(played.Audible());
    EXPECT_EQ(played.frame, 3);
    EXPECT_DOUBLE_EQ(played.time, 3.0 / 64.0);

    // The clip is 0.125 s × 64 = 8 frames long: after seven it still plays, and the eighth ends
    // it.
    rig.rt.Step(7);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 7.0f / 64.0f);
    rig.rt.Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(rig.Null().SoundingVoices(), 0u);
}

// One case of the end-of-clip test. For a clip that ends, framesPlaying is 8 / pitch - 1, the last
// frame at which it still plays: pitch 2 gives 4 - 1 = 3, pitch 0.5 gives 16 - 1 = 15.
struct Speed {
    const char* name;
    float pitch;
    bool loop;
    int framesPlaying;  // frames after which the clip still plays; -1: it never ends
};

// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const Speed& c, std::ostream* os) { *os << c.name; }

class SourceSpeed : public ::testing::TestWithParam<Speed> {};

// The Short clip lasts eight frames at pitch 1.
TEST_P(SourceSpeed, PitchAndLoopDecideWhenTheClipEnds) {
    const Speed& c = GetParam();
    AudioRig rig;
    AudioSource* source = rig.Source("Speaker", rig.shortClip);
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    // A clip that should never end is watched for 100 frames, more than twelve times its length at
    // pitch 1.
    const int frames = c.framesPlaying < 0 ? 100 : c.framesPlaying;
    rig.rt.Step(frames);
    EXPECT_TRUE(source->IsPlaying());
    // One frame more separates the cases: a finite clip must end exactly here, a held or looping
    // one must not.
    rig.rt.Step();
    EXPECT_EQ(source->IsPlaying(), c.framesPlaying < 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AudioSource, SourceSpeed,
                         ::testing::Values(Speed{"PitchOne", 1.0f, false, 7}, Speed{"PitchTwo", 2.0f, false, 3},
                                           Speed{"PitchHalf", 0.5f, false, 15}, Speed{"PitchZeroHolds", 0.0f, false, -1},
                                           Speed{"Looping", 1.0f, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSource, OneShotsPlayOverTheClipAndStopEndsThemAll) {
    AudioRig rig;
    AudioSource* source = rig.Source("Speaker", rig.longClip);
    source->Play();
    source->PlayOneShot(rig.shortClip, 0.5f);
    source->PlayOneShot(rig.shortClip);
    EXPECT_EQ(source->Clip(), rig.longClip);
    EXPECT_EQ(source->OneShotsPlaying(), 2u);
    // Records are kept in the order of the calls: index 0 is the source's own clip, 1 and 2 are
    // the one-shots.
    ASSERT_EQ(rig.Null().Played().size(), 3u);
    EXPECT_TRUE(rig.Null().Played()[1].oneShot);
    EXPECT_FLOAT_EQ(rig.Null().Played()[1].volume, 0.5f);
    EXPECT_EQ(rig.Null().CountPlayed("Short"), 2);

    // The one-shots end with their clip; the source's own clip plays on.
    rig.rt.Step(8);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_TRUE(source->IsPlaying());
    // The earlier one-shots are over, so a new one is started to give Stop both kinds of voice to
    // end.
    source->PlayOneShot(rig.shortClip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_EQ(rig.Null().SoundingVoices(), 0u);
}

// Done-when: the listener pause stops every source where it is and they go on from there.
TEST(AudioSource, ListenerPauseHoldsEverySourceAndTheyResumeWhereTheyWere) {
    AudioRig rig;
    AudioSource* music = rig.Source("Music", rig.longClip);
    // This source has no clip of its own; PlayOneShot needs only the clip passed to it.
    AudioSource* sounds = rig.Source("Sounds");
    music->SetLoop(true);
    music->Play();
    sounds->PlayOneShot(rig.shortClip);
    rig.rt.Step(4);
    rig.Audio().SetListenerPause(true);
    EXPECT_TRUE(rig.Null().Paused());
    // Far longer than the four frames the one-shot has left, so it would be gone if the pause did
    // not hold it.
    rig.rt.Step(30);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Time(), 4.0f / 64.0f);
    EXPECT_EQ(sounds->OneShotsPlaying(), 1u);
    // New sounds start held, and the record says so.
    sounds->PlayOneShot(rig.shortClip);
    EXPECT_TRUE(rig.Null().Played().back().paused);
    EXPECT_FALSE(rig.Null().Played().back().Audible());

    rig.Audio().SetListenerPause(false);
    EXPECT_FALSE(rig.Null().Paused());
    // The first one-shot had played four frames before the pause and reaches its eighth here. The
    // one started during the pause counts from the resume and needs four more.
    rig.rt.Step(4);
    EXPECT_FLOAT_EQ(music->Time(), 8.0f / 64.0f);
    EXPECT_EQ(sounds->OneShotsPlaying(), 1u);  // the first one-shot has ended, the held one plays on
    rig.rt.Step(4);
    EXPECT_EQ(sounds->OneShotsPlaying(), 0u);
}

TEST(AudioSource, MuteVolumeAndMasterVolumeAreRecordedAndClamped) {
    AudioRig rig;
    AudioSource* source = rig.Source("Speaker", rig.shortClip);
    // All settings are made before Play, because the record checked below holds the values the
    // sound started with. Out of range values are clamped: volume 4 to 1, pitch -1 to 0, master
    // volume -0.5 to 0.
    source->SetMute(true);
    source->SetVolume(4.0f);
    source->SetPitch(-1.0f);
    rig.Audio().SetMasterVolume(-0.5f);
    source->Play();
    const engine::AudioPlayRecord& played = rig.Null().Played().back();
    EXPECT_TRUE(played.muted);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_FLOAT_EQ(played.pitch, 0.0f);
    EXPECT_FLOAT_EQ(played.masterVolume, 0.0f);
    EXPECT_FALSE(played.Audible());
    // NaN can't be clamped into the range, as every ordered comparison with it is false. It is
    // turned down with a warning and the master volume still reads 0.
    rig.Audio().SetMasterVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(rig.Audio().MasterVolume(), 0.0f);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "the master volume must be a number"));
}

TEST(AudioSource, PlayWithoutAClipOrWhileDisabledIsALogLineAndNothingPlays) {
    AudioRig rig;
    // PlayOneShot without a clip is logged as an error and is announced here, ahead of the call;
    // the other two cases are warnings.
    rig.rt.ExpectError("AudioSource 'Empty': PlayOneShot without a clip; nothing plays.");
    AudioSource* empty = rig.Source("Empty");
    empty->Play();
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "AudioSource 'Empty': Play without a clip"));
    empty->PlayOneShot(nullptr);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "AudioSource 'Empty': PlayOneShot without a clip"));
    // This source does have a clip, so being disabled is the only reason left for it not to play.
    AudioSource* off = rig.Source("Off", rig.shortClip);
    off->SetEnabled(false);
    off->Play();
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "AudioSource 'Off': cannot play while the source is not active"));
    EXPECT_TRUE(rig.Null().Played().empty());
}

TEST(AudioSource, DisablingOrDestroyingASourceStopsItsVoices) {
    AudioRig rig;
    AudioSource* a = rig.Source("A", rig.longClip);
    AudioSource* b = rig.Source("B", rig.longClip);
    a->Play();
    b->Play();
    b->PlayOneShot(rig.shortClip);
    EXPECT_EQ(rig.Null().SoundingVoices(), 3u);
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsPlaying());
    engine::Destroy(&b->Object());
    // One frame is too short for the clips of 64 and 8 frames to run out, so the voices can only
    // have been ended by the disabling and the destruction. b must not be used after Destroy.
    rig.rt.Step();
    EXPECT_EQ(rig.Null().SoundingVoices(), 0u);
}

TEST(AudioSource, ASourceFromContentPlaysOnAwakeWithItsFields) {
    AudioRig rig;
    // The Jingle template written by AudioRig. Nothing here calls Play or steps the runtime: its
    // m_playOnAwake field has to start the sound within Instantiate.
    const engine::AssetLocation* location = rig.Catalogue().FindByGuid("a0d10000000000000000000000000010");
    auto* asset = location ? dynamic_cast<engine::TemplateAsset*>(rig.Catalogue().LoadNow(*location)) : nullptr;
    ASSERT_NE(asset, nullptr);
    engine::SceneObject* root = engine::Instantiate(*asset, nullptr);
    auto* source = root->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), rig.shortClip);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(rig.Null().Played().size(), 1u);
    const engine::AudioPlayRecord& played = rig.Null().Played()[0];
    EXPECT_EQ(played.source, "Jingle");
    EXPECT_FLOAT_EQ(played.volume, 0.25f);
    EXPECT_FLOAT_EQ(played.pitch, 2.0f);
    EXPECT_TRUE(played.loop);
}

// A device that opens later (the window's) takes over what plays, from where it is.
TEST(AudioSource, ANewDeviceTakesOverThePlayingVoicesAndTheListenerState) {
    AudioRig rig;
    AudioSource* music = rig.Source("Music", rig.longClip);
    music->Play();
    // 16 / 64 s is 0.25 s, or 125 whole periods of the tone, which is why the new device should
    // begin at a zero crossing.
    rig.rt.Step(16);
    rig.Audio().SetMasterVolume(0.5f);
    auto device = std::make_unique<engine::MixerAudioDevice>(8000);
    // Taken before the device is moved into the audio system: afterwards the local pointer is
    // empty, while the mixer stays where it is in memory.
    engine::AudioMixer& mixer = device->Mixer();
    rig.Audio().SetDevice(std::move(device));
    // The rig's Null() dereferences this pointer, so it must not be called until the null device
    // is back.
    EXPECT_EQ(rig.Audio().NullDevice(), nullptr);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    // A quarter of a second in, the 500 Hz tone is at the start of a period again: the first sample is 0.
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    EXPECT_NEAR(out[0], 0.0f, 1e-3f);
    // The tone's second sample is 16000 / 32768 × sin(2π / 16), about 0.187 at full gain but only
    // 0.093 at half. The lower bound therefore needs the master volume to be still gliding down
    // towards 0.5 at this frame.
    EXPECT_GT(out[2], 0.1f);  // on its way up, at half the master volume at most
    EXPECT_LT(out[2], 0.5f * 16000.0f / 32768.0f);
    // Passing null brings back a null device, which takes over the voice in turn. The mixer
    // reference belongs to the replaced device and must not be used from here on.
    rig.Audio().SetDevice(nullptr);
    EXPECT_NE(rig.Audio().NullDevice(), nullptr);
    EXPECT_EQ(rig.Null().SoundingVoices(), 1u);
}

// On the window's mixer, as the audio thread pulls it: one frame of the rig (1/64 s) is 125 output frames.
struct MixerRig : AudioRig {
    // Not owned: it points into the device held by the audio system and is good only until another
    // SetDevice.
    engine::AudioMixer* mixer = nullptr;
    float peak = 0.0f;  // loudest sample of the last Step

    // The AudioRig base is built first, so the clips are loaded before the device is swapped. From
    // then on Null() has no device to return; tests on this rig look at the mixer instead.
    MixerRig() {
        auto device = std::make_unique<engine::MixerAudioDevice>(8000);
        mixer = &device->Mixer();
        Audio().SetDevice(std::move(device));
    }
    // Runs the runtime and the mixer in lockstep: 8000 / 64 = 125 output frames for each runtime
    // frame, two floats each. Stepping rt directly would let the sources' clock run ahead of the
    // mixer. The peak covers all frames of one call.
    void Step(int frames) {
        std::vector<float> out(2 * 125);
        peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            mixer->Render(out.data(), 125);
            for (float v : out) peak = std::max(peak, std::abs(v));
        }
    }
};

TEST(AudioSourceOnTheMixer, PitchZeroHoldsTheVoiceAsOnTheNullDeviceAndPitchOneLetsItEnd) {
    MixerRig rig;
    AudioSource* source = rig.Source("Speaker", rig.shortClip);
    source->SetPitch(0.0f);
    source->Play();
    rig.Step(20);  // more than twice the clip's length
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(rig.mixer->PlayingVoices(), 1u);
    EXPECT_EQ(rig.peak, 0.0f) << "a held voice is silent";
    source->SetPitch(1.0f);
    // Two frames more than the clip needs. Both the source and the mixer must report the end, as
    // each keeps its own account of the voice.
    rig.Step(10);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(rig.mixer->PlayingVoices(), 0u);
}

TEST(AudioSourceOnTheMixer, ABurstOfOneShotsAtTheVoiceCapNeverEndsTheMusic) {
    MixerRig rig;
    AudioSource* music = rig.Source("Music", rig.longClip);
    music->SetLoop(true);
    music->Play();
    rig.Step(2);
    // The burst is muted: whatever is heard afterwards is the music.
    AudioSource* sounds = rig.Source("Sounds");
    sounds->SetMute(true);
    // More one-shots than there are voices. Muted ones still take a voice, so the later ones must
    // replace earlier one-shots, leaving kMaxVoices - 1 of them beside the music.
    for (int i = 0; i < 100; ++i) sounds->PlayOneShot(rig.longClip);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(sounds->OneShotsPlaying(), engine::AudioSystem::kMaxVoices - 1);
    EXPECT_EQ(rig.mixer->PlayingVoices(), engine::AudioSystem::kMaxVoices);
    // The one-shots last 64 frames, so none runs out in these four and the counts of the mixer and
    // the source must still agree.
    rig.Step(4);
    EXPECT_GT(rig.peak, 0.1f) << "the music went silent";
    EXPECT_EQ(rig.mixer->PlayingVoices(), 1u + sounds->OneShotsPlaying());
}

TEST(AudioSourceOnTheMixer, AOneShotIsNotStartedWhileEveryVoiceLoops) {
    MixerRig rig;
    std::vector<AudioSource*> loops;
    // Fills every voice with a loop. No frame is stepped in this test, so a voice can only be
    // freed by being replaced.
    for (std::size_t i = 0; i < engine::AudioSystem::kMaxVoices; ++i) {
        loops.push_back(rig.Source("Loop" + std::to_string(i), rig.shortClip));
        loops.back()->SetLoop(true);
        loops.back()->Play();
    }
    AudioSource* sounds = rig.Source("Sounds");
    sounds->PlayOneShot(rig.shortClip);
    EXPECT_EQ(sounds->OneShotsPlaying(), 0u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "looping voices play already; 'Short' does not play"));
    // Another looping voice takes the oldest loop's place.
    AudioSource* more = rig.Source("More", rig.longClip);
    more->SetLoop(true);
    more->Play();
    EXPECT_TRUE(more->IsPlaying());
    // The oldest loop is the first one started. Its source must learn that its voice was taken, or
    // it would go on reporting a sound that is no longer there.
    EXPECT_FALSE(loops.front()->IsPlaying());
    EXPECT_TRUE(loops.back()->IsPlaying());
    EXPECT_EQ(rig.mixer->PlayingVoices(), engine::AudioSystem::kMaxVoices);
}

}  // namespace
}  // namespace AudioTests
