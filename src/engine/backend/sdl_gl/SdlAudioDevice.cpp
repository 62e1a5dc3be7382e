#include "engine/backend/sdl_gl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include <SDL.h>

#include "engine/backend/sdl_gl/detail/SdlLibrary.h"
#include "engine/core/Format.h"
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

// ALSA's messages: by default it prints them to stderr ("ALSA lib confmisc.c:855:(parse_card) cannot find card
// '0'" and seven more lines while SDL looks for a device on a machine without a sound card). They go to the
// debug log; the one warning of UseSdlAudio says what the player needs to know.
extern "C" void AlsaMessageToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512] = {};
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log::Debug(Format("Audio: ALSA {0}:{1} ({2}): {3}{4}", file ? file : "?", line, function ? function : "?", text,
                      err != 0 ? Format(" (error {0})", err) : std::string()));
}

// Through the library's own switch, snd_lib_error_set_handler. SDL uses the same libasound (one copy per
// process), which stays loaded; without ALSA there is nothing to quiet.
void RouteAlsaMessagesToTheLog() {
    static const bool routed = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&AlsaMessageToLog) == 0;
    }();
    (void)routed;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    const detail::SdlLibrary* sdl = detail::Sdl(error);
    if (!sdl) return nullptr;
    RouteAlsaMessagesToTheLog();
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = sdl->GetError();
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
    const SDL_AudioDeviceID id = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->m_device = id;
    const char* driver = sdl->GetCurrentAudioDriver();
    device->m_name = std::string("SDL (") + (driver ? driver : "unknown") + ")";
    sdl->PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_device == 0) return;
    // Closing waits for the callback to return, so the mixer is never read after this. A device was opened, so
    // the library is there.
    std::string error;
    const detail::SdlLibrary* sdl = detail::Sdl(error);
    sdl->CloseAudioDevice(m_device);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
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
