#include "engine/backend/sdl_gl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// On SDL's audio thread.
void Pull(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 11 ms a buffer: short enough that a click follows the press.
    want.samples = 512;
    want.callback = &Pull;
    want.userdata = &device->Mixer();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->m_device = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->m_name = std::string("SDL (") + (driver ? driver : "unknown") + ")";
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_device == 0) return;
    // Closing waits for the callback to return, so the mixer is never read after this.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool UseSdlAudio(Runtime& runtime) {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
    AudioSystem& audio = runtime.Get<AudioSystem>();
    if (!device) {
        log::Warning("Audio: no audio device could be opened (" + (error.empty() ? std::string("SDL gave no reason") : error) +
                     "); sounds go to the null device and are not heard.");
        return false;
    }
    log::Info("Audio: sound goes to " + device->Name() + ".");
    audio.SetDevice(std::move(device));
    return true;
}

}  // namespace engine
