/*
 * Pauses and restores the audio listener around overlapping ads, with the count and the stored
 * pause kept per runtime.
 */
#include "publisher/bridge/Sound.h"

#include "engine/platform/audio/AudioSystem.h"
#include "engine/time/Runtime.h"

namespace Zv::Extend {

void Sound::SoundMute(engine::Runtime& runtime) {
    Statics& s = runtime.Get<Statics>();
    engine::AudioSystem& audio = runtime.Get<engine::AudioSystem>();
    // Only the step from 0 to 1 stores. A nested mute would store its own pause, and the last open
    // would then leave the listener paused.
    if (s.muteCount++ == 0) s.audioListennerPause = audio.ListenerPause();
    audio.SetListenerPause(true);
}

void Sound::SoundOpen(engine::Runtime& runtime) {
    Statics& s = runtime.Get<Statics>();
    // From 2 the count drops to 1 and returns; from 1 it reaches 0 and restores. At 0 it is not
    // decremented, so it stays out of the negatives.
    if (s.muteCount > 0 && --s.muteCount > 0) return;
    runtime.Get<engine::AudioSystem>().SetListenerPause(s.audioListennerPause);
}

void Sound::SoundStatus(engine::Runtime& runtime) {
    Statics& s = runtime.Get<Statics>();
    if (s.muteCount == 0) s.audioListennerPause = runtime.Get<engine::AudioSystem>().ListenerPause();
}

int Sound::MuteCount(engine::Runtime& runtime) { return runtime.Get<Statics>().muteCount; }

}  // namespace Zv::Extend
