#pragma once
// The window's sound output: SDL's audio device pulling from our mixer (48 kHz stereo float; SDL converts to
// what the hardware takes).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

class Runtime;

class SdlAudioDevice final : public MixerAudioDevice {
public:
    static constexpr int kOutputRate = 48000;

    /// An opened and running device; nullptr, with SDL's reason in `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    /// "SDL (<driver>)".
    std::string Name() const override { return m_name; }

private:
    SdlAudioDevice() : MixerAudioDevice(kOutputRate) {}

    std::uint32_t m_device = 0;
    std::string m_name;
};

/// Makes SDL's audio device the runtime's sound output. Without one (no sound server, no hardware) the null
/// device stays, and the log says so once. True when sound goes to SDL.
bool UseSdlAudio(Runtime& runtime);

}  // namespace engine
