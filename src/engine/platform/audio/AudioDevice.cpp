/*
 * Records voice starts or forwards them. The null device appends one record per start and tracks
 * the sounding voices separately, so stopping a voice leaves its record in place; the mixer device
 * passes the start on to its mixer.
 */
#include "engine/platform/audio/AudioDevice.h"

#include <algorithm>

#include "engine/time/Runtime.h"

namespace engine {

IAudioDevice::~IAudioDevice() = default;

NullAudioDevice::NullAudioDevice(Runtime& runtime) : m_runtime(runtime) {}

void NullAudioDevice::StartVoice(const AudioVoiceStart& start) {
    // At 10000 records the oldest 5000 go, so counts then cover only the remaining starts.
    if (m_played.size() >= kMaxRecords) m_played.erase(m_played.begin(), m_played.begin() + kMaxRecords / 2);
    AudioPlayRecord record;
    record.time = m_runtime.Time().RealtimeSinceStartup();
    record.frame = m_runtime.Time().FrameCount();
    record.clip = start.clip;
    record.source = start.source;
    record.volume = start.volume;
    record.pitch = start.pitch;
    record.loop = start.loop;
    record.oneShot = start.oneShot;
    record.muted = start.muted;
    record.paused = m_paused;
    record.masterVolume = m_master;
    m_played.push_back(std::move(record));
    // A voice started again while sounding gets a second record but is listed once.
    if (std::find(m_sounding.begin(), m_sounding.end(), start.voice) == m_sounding.end())
        m_sounding.push_back(start.voice);
}

void NullAudioDevice::StopVoice(std::uint32_t voice) { std::erase(m_sounding, voice); }

// Muted and paused starts count too.
int NullAudioDevice::CountPlayed(std::string_view clip) const {
    return static_cast<int>(std::count_if(m_played.begin(), m_played.end(),
                                          [clip](const AudioPlayRecord& r) { return r.clip == clip; }));
}

void MixerAudioDevice::StartVoice(const AudioVoiceStart& start) {
    // Passes `gain`, not `volume`, because gain is already 0 while muted.
    m_mixer.Start(start.voice, start.data, start.gain, start.pitch, start.loop, start.startSeconds);
}

}  // namespace engine
