#pragma once
// The runtime's audio (rt.Get<AudioSystem>()): the output device, the listener pause, the master volume, and
// the clock of every audio source. Main thread only; the device may mix on a thread of its own.
//
// The device starts as a NullAudioDevice, which records what plays; the window's start-up puts the SDL
// audio device in its place when one opens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

class AudioSource;
class Runtime;

class AudioSystem {
public:
    /// Voices that play at once over every source, as many as the mixer holds. Starting one more ends the
    /// oldest voice that does not loop; a looping voice (music) ends only for another looping one, and a
    /// one-shot is not started while every voice that plays loops. The source whose voice ended knows it at
    /// once, on every device alike.
    static constexpr std::size_t kMaxVoices = AudioMixer::kMaxVoices;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Replaces the device (nullptr: a new null device). The new device gets the pause and the master
    /// volume, and every voice that plays starts on it again from where it is.
    void SetDevice(std::unique_ptr<IAudioDevice> device);
    IAudioDevice& Device() { return *m_device; }
    /// The device when it is the null device; nullptr otherwise.
    NullAudioDevice* NullDevice() { return m_null; }

    /// The listener pause (default false): every source holds where it is, music included, and new
    /// sounds start held.
    bool ListenerPause() const { return m_paused; }
    void SetListenerPause(bool paused);
    /// 0..1 over everything (default 1); other values are clamped, a value that is not a number is ignored
    /// with a warning.
    float MasterVolume() const { return m_master; }
    void SetMasterVolume(float volume);

private:
    friend class AudioSource;
    std::uint32_t NewVoiceId() { return m_nextVoice++; }
    /// Ends a voice when kMaxVoices play already; false when none may end for a voice that loops as `loop`.
    bool MakeRoom(bool loop);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void AdvanceSources();

    Runtime& m_runtime;
    std::unique_ptr<IAudioDevice> m_device;
    NullAudioDevice* m_null = nullptr;
    std::vector<AudioSource*> m_sources;
    std::uint32_t m_nextVoice = 1;
    float m_master = 1.0f;
    bool m_paused = false;
    std::uint32_t m_hook = 0;
};

}  // namespace engine
