/*
 * Opens SDL at run time and fills a table of function pointers, once per process, on the first
 * request. Callers share that one read-only table, or get the reason why it could not be built.
 */
#include "engine/backend/sdl_gl/detail/SdlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace engine::detail {

namespace {

struct Loaded {
    SdlLibrary api;
    bool ok = false;
    std::string error;
};

// Tries each symbol even after one is missing, but keeps only the first missing name as the error.
// The handle is not closed on any path, because the pointers are valid only while the library
// stays loaded.
Loaded Load() {
    Loaded l;
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        l.error = std::string("SDL cannot be opened: ") + (why ? why : "no reason given");
        return l;
    }
    bool all = true;
    auto find = [&](auto& slot, const char* name) {
        // Casts to the slot's own type, so the name string must match the member it fills; the
        // compiler cannot check that.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
        if (!slot && all) {
            all = false;
            l.error = std::string("SDL has no ") + name;
        }
    };
    SdlLibrary& a = l.api;
    find(a.GetError, "SDL_GetError");
    find(a.SetHint, "SDL_SetHint");
    find(a.getenv, "SDL_getenv");
    find(a.InitSubSystem, "SDL_InitSubSystem");
    find(a.QuitSubSystem, "SDL_QuitSubSystem");
    find(a.GL_SetAttribute, "SDL_GL_SetAttribute");
    find(a.CreateWindow, "SDL_CreateWindow");
    find(a.DestroyWindow, "SDL_DestroyWindow");
    find(a.GetWindowSize, "SDL_GetWindowSize");
    find(a.GL_CreateContext, "SDL_GL_CreateContext");
    find(a.GL_DeleteContext, "SDL_GL_DeleteContext");
    find(a.GL_MakeCurrent, "SDL_GL_MakeCurrent");
    find(a.GL_SetSwapInterval, "SDL_GL_SetSwapInterval");
    find(a.GL_GetDrawableSize, "SDL_GL_GetDrawableSize");
    find(a.GL_SwapWindow, "SDL_GL_SwapWindow");
    find(a.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
    find(a.PollEvent, "SDL_PollEvent");
    find(a.OpenAudioDevice, "SDL_OpenAudioDevice");
    find(a.CloseAudioDevice, "SDL_CloseAudioDevice");
    find(a.PauseAudioDevice, "SDL_PauseAudioDevice");
    find(a.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
    l.ok = all;
    return l;
}

}  // namespace

const SdlLibrary* Sdl(std::string& error) {
    // The static is initialised once, even with several threads calling. A failure is kept as
    // well, so later calls repeat the same error without trying again.
    static const Loaded loaded = Load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine::detail
