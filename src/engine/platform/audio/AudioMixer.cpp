/*
 * Sums the playing clips into stereo blocks, holding the lock while voices are changed or mixed.
 * Start, Stop and Set only write a voice's state; the sound follows at the next Render, which
 * moves gains towards their targets and erases the voices MixVoice reports as ended. A stopped
 * voice therefore keeps its slot until a render has faded it out. Positions count clip frames and
 * steps are clip frames per output frame, so pitch and resampling are one multiplication.
 */
#include "engine/platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Infinity gives 0 as well, not 1. std::clamp alone would let a NaN through into the mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Moves `value` towards `target` by at most `step`; within a step it lands on the target exactly.
float Glide(float value, float target, float step) {
    // The small slack absorbs float rounding, so a remainder a hair above `step` does not cost one
    // more frame.
    if (std::abs(target - value) <= step * 1.0001f) return target;
    return value < target ? value + step : value - step;
}

}  // namespace

// m_rate is declared before m_rampPerFrame, so it is set when the ramp is computed. At 48000
// frames per second the ramp is 1 / 240: a full 0 to 1 glide takes 240 frames.
AudioMixer::AudioMixer(int outputRate)
    : m_rate(std::max(outputRate, 1000)), m_rampPerFrame(1.0f / (kRampSeconds * static_cast<float>(m_rate))) {}

// Call with the lock held. The pointer is good only until m_voices grows or erases.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}

double AudioMixer::StepFor(const AudioClipData& data, float pitch) const {
    // Pitch 0 holds the voice (step 0); a pitch that is not a number, or below 0, plays at the clip's speed.
    const double p = (std::isfinite(pitch) && pitch >= 0.0f) ? pitch : 1.0;
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output steps 2 * 22050 / 44100 = 1 clip frame per
    // output frame.
    return p * data.sampleRate / m_rate;
}

bool AudioMixer::MakeRoom(bool loop) {
    // Fading out first (already inaudible soon), then the oldest voice that does not loop; a looping voice
    // only makes room for another looping one, so a burst of one-shots never ends the music.
    auto pick = [this](auto&& may) {
        auto best = m_voices.end();
        for (auto it = m_voices.begin(); it != m_voices.end(); ++it)
            if (may(*it) && (best == m_voices.end() || it->started < best->started)) best = it;
        return best;
    };
    auto victim = pick([](const Voice& v) { return v.stopping; });
    if (victim == m_voices.end()) victim = pick([](const Voice& v) { return !v.loop; });
    if (victim == m_voices.end() && loop) victim = pick([](const Voice&) { return true; });
    if (victim == m_voices.end()) return false;
    // The victim is cut without a fade, and the voices behind it move down, so pointers from Find
    // are stale after this.
    m_voices.erase(victim);
    return true;
}

bool AudioMixer::Start(VoiceId id, std::shared_ptr<const AudioClipData> data, float gain, float pitch, bool loop,
                       double startSeconds) {
    // An empty clip must not get in: MixVoice wraps positions with fmod by the clip's length.
    if (!data || data->Frames() == 0 || data->sampleRate <= 0) return false;
    std::lock_guard lock(m_mutex);
    // A known id reuses its slot, so a restart never costs another voice its place.
    Voice* voice = Find(id);
    if (!voice) {
        if (m_voices.size() >= kMaxVoices && !MakeRoom(loop)) return false;
        voice = &m_voices.emplace_back();
    }
    voice->id = id;
    voice->step = StepFor(*data, pitch);
    const double start = std::isfinite(startSeconds) ? std::max(startSeconds, 0.0) * data->sampleRate : 0.0;
    // A start beyond the end is held at the length: 3 s into a 2 s clip at 44100 Hz gives 88200,
    // not 132300. The next unpaused render with a step above 0 then ends the voice, or wraps it to
    // 0 when it loops.
    voice->position = std::min(start, static_cast<double>(data->Frames()));
    // Moved only now, because the lines above still read through `data`.
    voice->data = std::move(data);
    voice->gain = voice->target = Clamp01(gain);
    voice->loop = loop;
    voice->stopping = false;
    // A restart takes a new number too, so it counts as the newest voice in MakeRoom.
    voice->started = ++m_starts;
    return true;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) {
        // The target alone would leave a silent voice playing on; the flag is what lets MixVoice
        // end it.
        v->stopping = true;
        v->target = 0.0f;
    }
}

void AudioMixer::Set(VoiceId id, float gain, float pitch) {
    std::lock_guard lock(m_mutex);
    // A stopping voice is left alone, since a new target would lift its gain again and keep it
    // from ending.
    if (Voice* v = Find(id); v && !v->stopping) {
        v->target = Clamp01(gain);
        v->step = StepFor(*v->data, pitch);
    }
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_masterTarget = Clamp01(volume);
}

void AudioMixer::Clear() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

std::size_t AudioMixer::ActiveVoices() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

std::size_t AudioMixer::PlayingVoices() const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.stopping; }));
}

void AudioMixer::Render(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(m_mutex);
    // Ramps freeze along with positions, so a voice stopped during a pause stays in m_voices until
    // rendering resumes.
    if (m_paused) return;
    // The master glide is worked out once per block and shared. Gliding inside MixVoice would
    // advance it once per voice.
    m_masterRamp.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        m_master = Glide(m_master, m_masterTarget, m_rampPerFrame);
        m_masterRamp[i] = m_master;
    }
    // The predicate does the mixing itself; a voice that ends in this block has already added its
    // last frames.
    std::erase_if(m_voices, [&](Voice& v) { return !MixVoice(v, out, frames, m_masterRamp); });
    // Clamped after the sum, because voices within range can exceed it together: 0.8 + 0.8 becomes
    // 1.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::MixVoice(Voice& v, float* out, std::size_t frames, const std::vector<float>& master) {
    const AudioClipData& d = *v.data;
    const std::size_t count = d.Frames();
    const double length = static_cast<double>(count);
    const float* s = d.samples.data();
    const bool stereo = d.channels == 2;
    // Held (pitch 0): it stays where it is and adds nothing; a stop ends it at once, it is silent already.
    if (v.step <= 0.0) {
        // Nothing is heard here, so the gain can jump; once the pitch rises the voice resumes at
        // its target gain.
        v.gain = v.target;
        return !v.stopping;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // fmod keeps the fraction, so a loop does not drift: 100.5 in a clip of 100 frames
            // becomes 0.5. It also copes with a step longer than the clip.
            v.position = std::fmod(v.position, length);
        }
        v.gain = Glide(v.gain, v.target, m_rampPerFrame);
        if (v.stopping && v.gain <= 0.0f) return false;
        const std::size_t a = static_cast<std::size_t>(v.position);
        // The frame after the last one is the first again when looping, silence otherwise.
        const std::size_t b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
        // Position 2.25 gives a = 2 and t = 0.25, so samples 0.4 and 0.8 blend to 0.5. When b
        // equals a, the blend is that sample itself.
        const float t = static_cast<float>(v.position - static_cast<double>(a));
        const float g = v.gain * master[i];
        if (stereo) {
            out[2 * i] += g * (s[2 * a] + (s[2 * b] - s[2 * a]) * t);
            out[2 * i + 1] += g * (s[2 * a + 1] + (s[2 * b + 1] - s[2 * a + 1]) * t);
        } else {
            const float m = g * (s[a] + (s[b] - s[a]) * t);
            out[2 * i] += m;
            out[2 * i + 1] += m;
        }
        v.position += v.step;
    }
    // Ends a clip that ran out on the block's last frame now, so it does not hold a slot until the
    // next render.
    if (v.position >= length && !v.loop) return false;
    return !(v.stopping && v.gain <= 0.0f);
}

}  // namespace engine
