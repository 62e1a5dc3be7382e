#pragma once
// A small software mixer: voices (clips playing at a gain and a pitch, once or looped) summed into
// interleaved stereo float at the output rate. The main thread changes voices; the audio thread calls Render.
// Both may run at once: every call takes the mixer's lock.
//
// Gain changes, stops and the master volume glide over kRampSeconds so that they do not click; a voice
// starts at its gain at once, so the attack of a sound stays sharp. Pitch 2 plays twice as fast, an octave
// up; pitch 0 holds the voice where it is, silent; a clip at another rate is resampled (linear interpolation).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    using VoiceId = std::uint32_t;

    /// Voices held at once. Starting one more makes room: a voice fading out goes first, then the oldest
    /// voice that does not loop; a looping voice (music) goes only for another looping one, and a voice that
    /// does not loop is not started when every voice held loops.
    static constexpr std::size_t kMaxVoices = 64;
    /// Seconds over which gain changes, stops and the master volume glide.
    static constexpr float kRampSeconds = 0.005f;

    /// `outputRate` in frames per second (at least 1000).
    explicit AudioMixer(int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int OutputRate() const { return m_rate; }

    /// Starts `data` as voice `id` (an id in use is restarted) `startSeconds` into the clip. Gain 0..1,
    /// pitch 0..; a pitch that is not a number plays at 1. False when it was not started (no data, or no room).
    bool Start(VoiceId id, std::shared_ptr<const AudioClipData> data, float gain, float pitch, bool loop,
               double startSeconds = 0.0);
    /// Fades the voice out and drops it; an unknown id does nothing.
    void Stop(VoiceId id);
    void Set(VoiceId id, float gain, float pitch);
    /// While paused Render writes silence and no voice moves on.
    void SetPaused(bool paused);
    /// 0..1, applied over every voice.
    void SetMasterVolume(float volume);
    /// Drops every voice at once.
    void Clear();

    /// Writes `frames` stereo frames (2 floats each) to `out`, each sample within -1..1.
    void Render(float* out, std::size_t frames);
    /// Voices still sounding (fading-out ones included).
    std::size_t ActiveVoices() const;
    /// Voices that play: started, not stopped, their clip not played through (held ones count).
    std::size_t PlayingVoices() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClipData> data;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float gain = 0.0f;      // applied now
        float target = 0.0f;    // gliding towards
        bool loop = false;
        bool stopping = false;
        std::uint64_t started = 0;
    };
    Voice* Find(VoiceId id);
    // Drops one voice to make room for a new one (looping or not); false when none may go.
    bool MakeRoom(bool loop);
    double StepFor(const AudioClipData& data, float pitch) const;
    // Adds one voice into `out`; false once the voice has ended.
    bool MixVoice(Voice& voice, float* out, std::size_t frames, const std::vector<float>& master);

    mutable std::mutex m_mutex;
    int m_rate;
    float m_rampPerFrame;
    std::vector<Voice> m_voices;
    std::vector<float> m_masterRamp;  // per-frame master gain of the block being rendered
    float m_master = 1.0f;
    float m_masterTarget = 1.0f;
    bool m_paused = false;
    std::uint64_t m_starts = 0;
};

}  // namespace engine
