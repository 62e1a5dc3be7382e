/*
 * Plays clips by keeping its own record of each voice and sending commands to the device by voice
 * id. The device is never asked whether a voice has ended: Advance works that out from elapsed
 * time, pitch and clip length, so the record holds on whatever device is in use. Id 0 marks a
 * voice that does not play, and one-shots with id 0 are swept from the list. Nothing can start
 * before Awake has registered the source, because System gives nullptr until then.
 */
#include "engine/platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// `fallback` covers NaN and infinity: the setters pass the present value, so such input changes
// nothing, while Awake passes the default.
float Clamped(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Name("Engine.AudioSource").Base<Component>();
    t.Field("m_clip", &AudioSource::m_clip);
    t.Field("m_volume", &AudioSource::m_volume);
    t.Field("m_pitch", &AudioSource::m_pitch);
    t.Field("m_loop", &AudioSource::m_loop);
    t.Field("m_mute", &AudioSource::m_mute);
    t.Field("m_playOnAwake", &AudioSource::m_playOnAwake);
}

AudioSystem* AudioSource::System() const {
    // Looked up each time, never created here: during the runtime's tear-down the system may be gone first.
    return m_registered ? Rt().TryGet<AudioSystem>() : nullptr;
}

void AudioSource::Awake() {
    // A clip given through SetClip before Awake wins over the one in m_clip.
    if (!m_current) m_current = m_clip.Get();
    // Values written straight into the described fields have not passed through the setters, so
    // their ranges are enforced here.
    m_volume = Clamped(m_volume, 0.0f, 1.0f, 1.0f);
    m_pitch = Clamped(m_pitch, 0.0f, kMaxPitch, 1.0f);
    Rt().Get<AudioSystem>().Register(*this);
    m_registered = true;
}

void AudioSource::OnEnable() {
    // Runs at every enable, so disabling and enabling again starts the clip from its beginning.
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Stop and Unregister both reach the system through System, which needs m_registered, so the
    // flag is cleared last.
    Stop();
    if (AudioSystem* system = System()) system->Unregister(*this);
    m_registered = false;
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == m_current) return;
    // One-shots play on, and the new clip waits for the next Play.
    StopVoice(m_main);
    m_current = clip;
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamped(volume, 0.0f, 1.0f, m_volume);
    UpdateVoices();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = Clamped(pitch, 0.0f, kMaxPitch, m_pitch);
    UpdateVoices();
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    UpdateVoices();
}

// Muting touches only the gain; time still advances, so an unmuted voice is heard where it would
// have been. Volume 0.5 with scale 0.5 gives 0.25.
float AudioSource::GainOf(const Voice& voice) const { return m_mute ? 0.0f : m_volume * voice.scale; }

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !System()) {
        log::Warning("AudioSource '" + Object().Name() + "': cannot play while the source is not active and enabled.");
        return;
    }
    if (!m_current) {
        log::Warning("AudioSource '" + Object().Name() + "': Play without a clip; nothing plays.");
        return;
    }
    // Stopped before the new start so that the old voice no longer counts in MakeRoom; otherwise a
    // restart at the limit could end some other voice.
    StopVoice(m_main);
    m_main.clip = m_current;
    m_main.scale = 1.0f;
    m_main.loop = m_loop;
    m_main.time = 0.0;
    StartVoice(m_main, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        log::Error("AudioSource '" + Object().Name() + "': PlayOneShot without a clip; nothing plays.");
        return;
    }
    if (!IsActiveAndEnabled() || !System()) {
        log::Warning("AudioSource '" + Object().Name() + "': cannot play while the source is not active and enabled.");
        return;
    }
    // Built outside m_oneShots and added only once started: making room may erase from this very
    // list, which would invalidate a reference into it.
    Voice voice;
    voice.clip = clip;
    voice.scale = Clamped(volumeScale, 0.0f, 1.0f, 1.0f);
    if (StartVoice(voice, true)) m_oneShots.push_back(voice);
}

void AudioSource::Stop() {
    StopVoice(m_main);
    for (Voice& v : m_oneShots) StopVoice(v);
    m_oneShots.clear();
}

bool AudioSource::StartVoice(Voice& voice, bool oneShot, bool makeRoom) {
    AudioSystem* system = System();
    // Cleared first, so each early return leaves the voice marked as not playing.
    voice.id = 0;
    if (!system) return false;
    if (makeRoom && !system->MakeRoom(voice.loop)) {
        log::Warning(Format("AudioSource '{0}': {1} looping voices play already; '{2}' does not play.", Object().Name(),
                            AudioSystem::kMaxVoices, voice.clip->Name()));
        return false;
    }
    voice.id = system->NewVoiceId();
    // Advance skips this frame, whose elapsed time passed before the voice began.
    voice.frame = Rt().Time().FrameCount();
    AudioVoiceStart start;
    start.voice = voice.id;
    start.data = voice.clip->Data();
    start.clip = voice.clip->Name();
    start.source = Object().Name();
    // `volume` leaves mute out, while `gain` is what should be heard now: 0 when muted.
    start.volume = m_volume * voice.scale;
    start.gain = GainOf(voice);
    start.pitch = m_pitch;
    start.loop = voice.loop;
    start.oneShot = oneShot;
    start.muted = m_mute;
    // 0 for a new voice; on a restart, the place it had reached.
    start.startSeconds = voice.time;
    system->Device().StartVoice(start);
    return true;
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.id == 0) return;
    // The record below is reset even when the system is already gone.
    if (AudioSystem* system = System()) system->Device().StopVoice(voice.id);
    voice.id = 0;
    voice.time = 0.0;
}

void AudioSource::EndVoice(std::uint32_t id) {
    if (id == 0) return;
    if (m_main.id == id) {
        StopVoice(m_main);
        return;
    }
    for (Voice& v : m_oneShots)
        if (v.id == id) StopVoice(v);
    // VoiceCount and UpdateVoices take every listed one-shot as playing, so ended ones must not
    // stay.
    std::erase_if(m_oneShots, [](const Voice& v) { return v.id == 0; });
}

void AudioSource::UpdateVoices() {
    AudioSystem* system = System();
    if (!system) return;
    if (m_main.id != 0) system->Device().SetVoice(m_main.id, GainOf(m_main), m_pitch);
    for (const Voice& v : m_oneShots) system->Device().SetVoice(v.id, GainOf(v), m_pitch);
}

void AudioSource::Advance(double seconds, std::int64_t frame) {
    auto step = [&](Voice& v) {
        if (v.id == 0 || v.frame == frame) return;
        // At pitch 2, 0.016 s of real time moves the voice 0.032 s; at pitch 0 it stays put and
        // never ends.
        v.time += seconds * m_pitch;
        const double length = v.clip->Data()->Length();
        if (v.time < length) return;
        // A loop of 2 s at 2.03 s goes on from 0.03 s. A looping clip of length 0 cannot wrap, so
        // it is stopped below.
        if (v.loop && length > 0.0) {
            v.time = std::fmod(v.time, length);
            return;
        }
        StopVoice(v);
    };
    step(m_main);
    for (Voice& v : m_oneShots) step(v);
    // Swept after the loop, as erasing inside it would upset the iteration.
    std::erase_if(m_oneShots, [](const Voice& v) { return v.id == 0; });
}

void AudioSource::Restart() {
    // No room is made here: that could end voices that are about to restart, and erase from
    // m_oneShots while the next line walks it.
    if (m_main.id != 0) StartVoice(m_main, false, false);
    for (Voice& v : m_oneShots) StartVoice(v, true, false);
}

}  // namespace engine
