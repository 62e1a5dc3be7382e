/*
 * Owns the output device and keeps the registered sources in step with it. A hook in each frame
 * passes real time to the sources, and the voice limit is checked against the sources' own
 * records, not the device. The pause and the master volume are stored here too, so a replacement
 * device can be brought to the same state.
 */
#include "engine/platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/time/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime) : m_runtime(runtime) {
    // Gives m_device a value before anything can use it, since Device and the setters dereference
    // it unchecked.
    SetDevice(nullptr);
    // First in the frame: this frame's real time has passed for every voice started in an earlier frame.
    m_hook = runtime.AddHook(FrameStage::Input, [this] { AdvanceSources(); });
}

AudioSystem::~AudioSystem() {
    // The hook captures `this`, so it must not outlive the system.
    m_runtime.RemoveHook(m_hook);
    // Sources that outlive the system find it gone (they look it up each time).
    for (AudioSource* s : m_sources) s->m_registered = false;
}

void AudioSystem::SetDevice(std::unique_ptr<IAudioDevice> device) {
    if (!device) {
        auto null = std::make_unique<NullAudioDevice>(m_runtime);
        // A plain pointer taken before ownership moves on; m_device keeps the object alive.
        m_null = null.get();
        device = std::move(null);
    } else {
        m_null = dynamic_cast<NullAudioDevice*>(device.get());
    }
    // Settings go in before Restart, so restarted voices meet the right volume and pause from the
    // start.
    device->SetMasterVolume(m_master);
    device->SetPaused(m_paused);
    // Must come before Restart, because the sources reach the new device through Device.
    m_device = std::move(device);
    for (AudioSource* s : m_sources) s->Restart();
}

void AudioSystem::SetListenerPause(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_device->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::Warning("AudioSystem: the master volume must be a number; it stays at " + std::to_string(m_master) + ".");
        return;
    }
    m_master = std::clamp(volume, 0.0f, 1.0f);
    m_device->SetMasterVolume(m_master);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would advance at double speed and have its voices counted twice.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(m_sources, &source); }

bool AudioSystem::MakeRoom(bool loop) {
    std::size_t playing = 0;
    for (const AudioSource* s : m_sources) playing += s->VoiceCount();
    if (playing < kMaxVoices) return true;
    // Ids grow with each start, so the smallest is the oldest.
    AudioSource* owner = nullptr;
    std::uint32_t victim = 0;
    auto consider = [&](AudioSource* s, const AudioSource::Voice& v, bool mayLoop) {
        if (v.id == 0 || (v.loop && !mayLoop)) return;
        if (!owner || v.id < victim) owner = s, victim = v.id;
    };
    // The second pass, which admits looping voices, runs only for a looping newcomer. With loop 3
    // and one-shots 7 and 9, voice 7 ends; with loops only, a new loop ends the smallest id.
    for (bool mayLoop : {false, true}) {
        if (mayLoop && !loop) break;
        for (AudioSource* s : m_sources) {
            consider(s, s->m_main, mayLoop);
            for (const AudioSource::Voice& v : s->m_oneShots) consider(s, v, mayLoop);
        }
        if (owner) break;
    }
    if (!owner) return false;
    // Ended through its source, so the record and the device change together. The search is over,
    // so erasing a one-shot is harmless to it.
    owner->EndVoice(victim);
    return true;
}

void AudioSystem::AdvanceSources() {
    if (m_paused) return;
    const double dt = m_runtime.Time().UnscaledDeltaTime();
    const std::int64_t frame = m_runtime.Time().FrameCount();
    for (AudioSource* s : m_sources) s->Advance(dt, frame);
}

}  // namespace engine
