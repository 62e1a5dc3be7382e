#pragma once
// Where sound goes: the audio system tells its device which voices start, change and stop. The null device
// plays nothing and records every start with its time (headless runs and tests); the mixer device feeds a
// software mixer that an output (the window's SDL audio device) pulls from.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/audio/AudioMixer.h"

namespace engine {

class Runtime;

/// A voice as it starts: one clip on one source.
struct AudioVoiceStart {
    std::uint32_t voice = 0;
    std::shared_ptr<const AudioClipData> data;
    std::string clip;      ///< the clip asset's name
    std::string source;    ///< the source's object name
    float gain = 1.0f;     ///< what the device applies: volume × one-shot scale, 0 while muted
    float volume = 1.0f;   ///< the source's volume × one-shot scale, muted or not
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    double startSeconds = 0.0;  ///< into the clip
};

class IAudioDevice {
public:
    virtual ~IAudioDevice();
    /// "null", "SDL (pulseaudio)", ... for logs.
    virtual std::string Name() const = 0;
    virtual void StartVoice(const AudioVoiceStart& start) = 0;
    virtual void StopVoice(std::uint32_t voice) = 0;
    /// `gain` as in AudioVoiceStart.
    virtual void SetVoice(std::uint32_t voice, float gain, float pitch) = 0;
    /// The listener pause: every voice holds where it is.
    virtual void SetPaused(bool paused) = 0;
    /// 0..1 over everything.
    virtual void SetMasterVolume(float volume) = 0;
};

/// One recorded start.
struct AudioPlayRecord {
    double time = 0.0;         ///< real seconds since the runtime started
    std::int64_t frame = 0;    ///< the frame it started in
    std::string clip;
    std::string source;
    float volume = 1.0f;       ///< the source's volume × one-shot scale
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;        ///< the source was muted
    bool paused = false;       ///< the listener was paused
    float masterVolume = 1.0f;

    /// True when it could be heard: not muted, not paused, some volume left.
    bool Audible() const { return !muted && !paused && volume > 0.0f && masterVolume > 0.0f; }
};

/// Plays nothing; remembers what was started, in order, and what is sounding now.
class NullAudioDevice final : public IAudioDevice {
public:
    /// Records at most this many starts; later ones drop the oldest half.
    static constexpr std::size_t kMaxRecords = 10000;

    explicit NullAudioDevice(Runtime& runtime);

    std::string Name() const override { return "null"; }
    void StartVoice(const AudioVoiceStart& start) override;
    void StopVoice(std::uint32_t voice) override;
    void SetVoice(std::uint32_t voice, float gain, float pitch) override {}
    void SetPaused(bool paused) override { m_paused = paused; }
    void SetMasterVolume(float volume) override { m_master = volume; }

    const std::vector<AudioPlayRecord>& Played() const { return m_played; }
    /// Starts of the clip named `clip` so far.
    int CountPlayed(std::string_view clip) const;
    void ClearRecords() { m_played.clear(); }
    /// Voices started and not stopped (the audio system stops a voice when its clip ends).
    std::size_t SoundingVoices() const { return m_sounding.size(); }
    bool Paused() const { return m_paused; }
    float MasterVolume() const { return m_master; }

private:
    Runtime& m_runtime;
    std::vector<AudioPlayRecord> m_played;
    std::vector<std::uint32_t> m_sounding;
    bool m_paused = false;
    float m_master = 1.0f;
};

/// Feeds its mixer; an output pulls the mix with Mixer().Render (from any thread).
class MixerAudioDevice : public IAudioDevice {
public:
    explicit MixerAudioDevice(int outputRate) : m_mixer(outputRate) {}

    std::string Name() const override { return "mixer"; }
    void StartVoice(const AudioVoiceStart& start) override;
    void StopVoice(std::uint32_t voice) override { m_mixer.Stop(voice); }
    void SetVoice(std::uint32_t voice, float gain, float pitch) override { m_mixer.Set(voice, gain, pitch); }
    void SetPaused(bool paused) override { m_mixer.SetPaused(paused); }
    void SetMasterVolume(float volume) override { m_mixer.SetMasterVolume(volume); }

    AudioMixer& Mixer() { return m_mixer; }

private:
    AudioMixer m_mixer;
};

}  // namespace engine
