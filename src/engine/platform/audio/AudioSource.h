#pragma once
// A component that plays clips: one clip of its own (Play, Stop, loop) and any number of one-shots over it.
//
// Playback runs on real time (slow motion does not slow sounds; pitch does) and holds while the listener is
// paused. A voice ends when its clip has played through at the source's pitch, checked at the start of each
// frame. Volume, pitch and mute act on every voice of the source at once, the one-shots included; loop is
// taken at the next Play. Disabling the component stops it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/platform/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    static constexpr float kMaxPitch = 3.0f;

    AudioSource();
    ~AudioSource() override;
    static void Describe(TypeBuilder<AudioSource>& t);

    /// The clip Play plays; nullptr when none is set.
    AudioClip* Clip() const { return m_current; }
    /// Stops the source's own clip when it changes.
    void SetClip(AudioClip* clip);
    /// 0..1 (default 1); other values are clamped.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// 0..3 (default 1): 2 is an octave up and twice as fast; 0 holds the voices where they are.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// A muted source plays on in silence.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return m_playOnAwake; }

    /// Plays the clip from its start (restarting it when it plays). Warns and does nothing without a clip
    /// or while the component is not active and enabled.
    void Play();
    /// Plays `clip` once at volume × `volumeScale` (0..1), over whatever plays; the source's clip does not
    /// change. An error in the log and nothing plays without a clip, nor while every voice that plays loops
    /// (AudioSystem::kMaxVoices).
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// True while the source's own clip plays (paused by the listener counts as playing); one-shots do not
    /// count.
    bool IsPlaying() const { return m_main.id != 0; }
    /// Seconds into the clip; 0 when it does not play.
    float Time() const { return m_main.id != 0 ? static_cast<float>(m_main.time) : 0.0f; }
    /// One-shots still sounding.
    std::size_t OneShotsPlaying() const { return m_oneShots.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        std::uint32_t id = 0;  // 0: none
        AudioClip* clip = nullptr;
        double time = 0.0;     // seconds into the clip
        float scale = 1.0f;    // one-shot volume scale
        bool loop = false;
        std::int64_t frame = 0;  // frame it started in; not advanced in that frame
    };
    AudioSystem* System() const;
    /// False when the voice did not start (no room: see AudioSystem::kMaxVoices); its id stays 0 then.
    /// `makeRoom` false: the voice is counted among the playing ones already (a restart on a new device).
    bool StartVoice(Voice& voice, bool oneShot, bool makeRoom = true);
    void StopVoice(Voice& voice);
    void UpdateVoices();
    float GainOf(const Voice& voice) const;
    /// Voices playing now: the clip and the one-shots.
    std::size_t VoiceCount() const { return (m_main.id != 0 ? 1u : 0u) + m_oneShots.size(); }
    /// Stops voice `id`, the clip's or a one-shot's, to make room for another.
    void EndVoice(std::uint32_t id);
    /// Called at the start of each frame by the audio system while the listener plays.
    void Advance(double seconds, std::int64_t frame);
    /// Starts every voice again on a new device, from where it is.
    void Restart();

    AssetRef<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;

    AudioClip* m_current = nullptr;
    Voice m_main;
    std::vector<Voice> m_oneShots;
    bool m_registered = false;
};

}  // namespace engine
