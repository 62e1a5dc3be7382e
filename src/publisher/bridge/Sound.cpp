#include "publisher/bridge/Sound.h"

#include "engine/platform/audio/AudioSystem.h"

namespace Zv::Extend {

void Sound::SoundMute() {
    if (m_muteCount++ == 0) audioListennerPause = m_audio.ListenerPause();
    m_audio.SetListenerPause(true);
}

void Sound::SoundOpen() {
    if (m_muteCount > 0 && --m_muteCount > 0) return;
    m_audio.SetListenerPause(audioListennerPause);
}

void Sound::SoundStatus() {
    if (m_muteCount == 0) audioListennerPause = m_audio.ListenerPause();
}

}  // namespace Zv::Extend
