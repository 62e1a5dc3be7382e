#pragma once
// The bridge library's hold on the engine's audio-listener pause around ads: the pause as it was before an
// ad opened is stored, the listener paused while the ad runs and put back when it is answered.
//
// Mutes are counted: while several ads with callbacks overlap, the state stored at the first mute is the one
// the last open puts back.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/audio/AudioSource.h"

namespace engine {
class Runtime;
}

namespace Zv::Extend {

class Sound {
public:
    static constexpr bool USE_AUDIO_LISTENER = true;

    /// The statics, per runtime.
    struct Statics {
        explicit Statics(engine::Runtime&) {}
        bool audioListennerPause = true;  ///< the stored pause state
        std::vector<engine::Handle<engine::AudioSource>> audioSources;  ///< kept for the library; unused
        int muteCount = 0;  ///< mutes not yet matched by an open
    };

    /// The first of overlapping mutes stores the listener's pause; each pauses the listener.
    static void SoundMute(engine::Runtime& runtime);
    /// Matches one mute; the last (or an open without a mute outstanding) sets the listener's pause to the
    /// stored state.
    static void SoundOpen(engine::Runtime& runtime);
    /// Stores the listener's pause without changing it (not while mutes are outstanding: the state before
    /// them is kept).
    static void SoundStatus(engine::Runtime& runtime);
    /// Mutes not yet matched by an open.
    static int MuteCount(engine::Runtime& runtime);
};

}  // namespace Zv::Extend
