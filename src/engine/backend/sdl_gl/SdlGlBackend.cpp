/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context: Open builds the window, context
 * and compositor, PumpEvents turns SDL events into input and pause state, and Render draws and
 * shows one frame. All state sits in one Impl, whose destructor undoes however much of Open was
 * reached. Attaching hands the compositor to the runtime's RenderSystem as a raw pointer, so
 * detaching has to take it back before the Impl goes. Positions reach the input layer in drawable
 * pixels with y up, whichever device they came from.
 */
#include "engine/backend/sdl_gl/SdlGlBackend.h"

#include <algorithm>
#include <unordered_map>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/backend/sdl_gl/detail/Compositor.h"
#include "engine/backend/sdl_gl/detail/PngWriter.h"
#include "engine/backend/sdl_gl/detail/SdlLibrary.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ApplicationState.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// Falls back to fixed words for a null or empty message, so callers can append the result to a log
// line directly.
std::string SdlError(const detail::SdlLibrary& sdl) {
    const char* e = sdl.GetError();
    return (e && *e) ? e : "unknown SDL error";
}

}  // namespace

// Open swaps in a fresh Impl when a step from window creation onwards fails, so the members must
// stay valid for the destructor at each stage of a partial start.
struct SdlGlBackend::Impl {
    const detail::SdlLibrary* sdl = nullptr;  // set by Open before anything of SDL's is made
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only after InitSubSystem succeeded, which keeps the QuitSubSystem in the destructor
    // matched to it.
    bool sdlStarted = false;
    int width = 0, height = 0;  // drawable pixels
    std::unique_ptr<detail::Compositor> compositor;
    bool mouseDown = false;
    std::unordered_map<SDL_FingerID, int> fingers;  // SDL finger id -> finger index
    bool minimized = false;
    bool focused = true;  // a new window is taken as focused until it hears otherwise
    int vsyncSeen = -2;  // the clock's VSyncCount at the last frame; -2 before the first

    // Tears down in reverse order of creation, each step guarded by its own member. An Impl that
    // was never opened has a null sdl, and the guards keep it from being used.
    ~Impl() {
        // GL objects go while their context is still current.
        compositor.reset();
        if (context) sdl->GL_DeleteContext(context);
        if (window) sdl->DestroyWindow(window);
        if (sdlStarted) sdl->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Sizes are clamped to at least 1, so a drawable reported as 0x0 is kept as 1x1.
    void RefreshSize() {
        int w = 0, h = 0;
        sdl->GL_GetDrawableSize(window, &w, &h);
        width = std::max(w, 1);
        height = std::max(h, 1);
    }

    /// Window coordinates (mouse, y down) to screen pixels with y up; window and drawable sizes differ on
    /// high-density displays.
    Vec2 FromWindow(int x, int y) const {
        // Example: a 540x960 window with a 1080x1920 drawable doubles both axes, so a click at
        // (270, 240) becomes px 540, py 480 and returns (540, 1440).
        int ww = 1, wh = 1;
        sdl->GetWindowSize(window, &ww, &wh);
        const float px = x * static_cast<float>(width) / std::max(ww, 1);
        const float py = y * static_cast<float>(height) / std::max(wh, 1);
        return {px, height - py};
    }
    /// A touch position (0..1 across the window, y down) to screen pixels with y up.
    Vec2 FromTouch(float x, float y) const { return {x * width, (1.0f - y) * height}; }

    /// The lowest finger index no touch holds.
    int FreeFingerIndex() const {
        // Ends because the map is finite: with indices 0 and 2 held, 0 is used, 1 is free and 1 is
        // returned.
        for (int i = 0;; ++i) {
            bool used = false;
            for (const auto& [id, index] : fingers) used = used || index == i;
            if (!used) return i;
        }
    }

    void HandleEvent(const SDL_Event& e, Runtime& rt, bool& open, SdlGlBackend& self);
};

SdlGlBackend::SdlGlBackend() : m_impl(std::make_unique<Impl>()) {}

SdlGlBackend::~SdlGlBackend() {
    // The render hook must go before the window does.
    Detach();
}

// A failure returns false with no window kept, so Open may be called again. Errors are logged
// before the Impl is replaced, because the teardown makes SDL calls of its own that could change
// the message.
bool SdlGlBackend::Open(const BackendOptions& options) {
    if (m_impl->window) {
        log::Warning("SdlGlBackend: Open called twice; the window is already open.");
        return true;
    }
    BackendOptions o = options;
    // One bad dimension replaces both: 800x0 opens as 540x960, not 800x960.
    if (o.width <= 0 || o.height <= 0) {
        log::Warning("SdlGlBackend: window size must be positive; using 540x960.");
        o.width = 540;
        o.height = 960;
    }
    std::string why;
    const detail::SdlLibrary* sdl = detail::Sdl(why);
    if (!sdl) {
        log::Error("SdlGlBackend: cannot start SDL video: " + why);
        return false;
    }
    // Stored before anything is created, since the Impl's destructor calls through this pointer.
    m_impl->sdl = sdl;
    // Touches stay touches and the mouse stays the mouse: each becomes its own pointer here.
    sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL would fall back to an invisible off-screen window; a run without a display is
    // --headless instead. SDL_VIDEODRIVER in the environment still picks any driver on purpose.
    const char* chosen = sdl->getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. The hint has to be in place before InitSubSystem, which
    // is where SDL picks the video driver.
    if (!chosen || !*chosen) sdl->SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (sdl->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("SdlGlBackend: cannot start SDL video: " + SdlError(*sdl));
        return false;
    }
    m_impl->sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    m_impl->window = sdl->CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_impl->window) {
        log::Error("SdlGlBackend: cannot create the window: " + SdlError(*sdl));
        m_impl = std::make_unique<Impl>();
        return false;
    }
    m_impl->context = sdl->GL_CreateContext(m_impl->window);
    if (!m_impl->context) {
        log::Error("SdlGlBackend: cannot create an OpenGL 3.3 core context: " + SdlError(*sdl));
        m_impl = std::make_unique<Impl>();
        return false;
    }
    // The compositor's GL work below needs this context to be current.
    sdl->GL_MakeCurrent(m_impl->window, m_impl->context);
    // A refused swap interval does not stop the start, and it is logged only when sync was asked
    // for.
    if (sdl->GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        log::Info("SdlGlBackend: vertical sync is not available: " + SdlError(*sdl));
    // Measured from the real drawable, which can differ from the requested size on high-density
    // displays.
    m_impl->RefreshSize();

    m_impl->compositor = std::make_unique<detail::Compositor>();
    if (!m_impl->compositor->Init()) {
        log::Error("SdlGlBackend: the renderer did not start; closing the window.");
        m_impl = std::make_unique<Impl>();
        return false;
    }
    const char* driver = sdl->GetCurrentVideoDriver();
    log::Info(std::string("SdlGlBackend: window open, ") + std::to_string(m_impl->width) + "x" +
              std::to_string(m_impl->height) + " pixels, video driver " + (driver ? driver : "unknown") + ", GL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Sent last, once the size is measured and the renderer has started.
    NotifyScreenSize(ScreenSize());
    return true;
}

// 0x0 until Open has measured the drawable, at least 1x1 afterwards.
Vec2 SdlGlBackend::ScreenSize() const {
    return {static_cast<float>(m_impl->width), static_cast<float>(m_impl->height)};
}

// Handles one event. The open flag is only ever cleared here, so a quit holds for the rest of the
// batch.
void SdlGlBackend::Impl::HandleEvent(const SDL_Event& e, Runtime& rt, bool& open, SdlGlBackend& self) {
    Input& input = rt.Get<Input>();
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                RefreshSize();
                self.NotifyScreenSize(self.ScreenSize());
            }
            // Minimised or without the focus, the application is paused, as a phone pauses it in the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) minimized = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            // Two flags are needed because the states end separately: a window minimised and
            // unfocused stays paused after being restored, until it gains the focus too.
            rt.Get<ApplicationState>().SetPaused(minimized || !focused);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, as the finger cases deal with
            // those. The mouseDown flag pairs presses with releases, so a second press without a
            // release is dropped.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                mouseDown = true;
                input.PushPointerDown(Input::kMousePointerId, FromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // A hovering mouse moves too: the input layer keeps its position.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.PushPointerMove(Input::kMousePointerId, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                input.PushPointerUp(Input::kMousePointerId, FromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN: {
            // A finger already down keeps its index, and a repeated down event is ignored.
            if (fingers.count(e.tfinger.fingerId)) break;
            int index = FreeFingerIndex();
            // Maps SDL's arbitrary finger id to a small index, which stays fixed until the finger
            // lifts and can then be reused.
            fingers[e.tfinger.fingerId] = index;
            input.PushPointerDown(index, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end())
                input.PushPointerMove(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                // Pushed before the erase, which would invalidate the iterator being read.
                input.PushPointerUp(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
                fingers.erase(it);
            }
            break;
        case SDL_KEYUP:
            // SDL's letter key codes equal the lowercase ASCII characters, so the cast gives 'a'
            // to 'z' whether or not Shift is held.
            if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
                input.PushKey(static_cast<char>(e.key.keysym.sym), false);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is filtered out, so holding a key gives one press.
            if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !e.key.repeat)
                input.PushKey(static_cast<char>(e.key.keysym.sym), true);
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.PushBack();
            if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) input.PushDebugKey();
            // F3: collider outlines, for people tuning content.
            if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
                PhysicsWorld& physics = rt.Get<PhysicsWorld>();
                physics.SetDebugDrawEnabled(!physics.DebugDrawEnabled());
            }
            break;
        default:
            break;
    }
}

// Returns false once the window was closed or the runtime asked to quit. The queue is drained to
// its end even after a quit event.
bool SdlGlBackend::PumpEvents(Runtime& runtime) {
    if (!m_impl->window) return !runtime.QuitRequested();
    bool open = true;
    SDL_Event e;
    while (m_impl->sdl->PollEvent(&e)) m_impl->HandleEvent(e, runtime, open, *this);
    return open && !runtime.QuitRequested();
}

void SdlGlBackend::Render(Runtime& runtime) {
    Impl& m = *m_impl;
    if (!m.window) return;
    const detail::SdlLibrary* sdl = m.sdl;
    sdl->GL_MakeCurrent(m.window, m.context);
    // The options chose vertical sync at Open; later changes the game makes on its clock are followed.
    const int vsync = runtime.Time().VSyncCount();
    // The first frame only records the count, so the choice made at Open stands even if the clock
    // differs. Later, a change from 0 to 1 turns sync on, and a count of 2 still means an interval
    // of 1.
    if (m.vsyncSeen != -2 && vsync != m.vsyncSeen) sdl->GL_SetSwapInterval(vsync > 0 ? 1 : 0);
    m.vsyncSeen = vsync;
    m.compositor->DrawFrame(runtime, m.width, m.height);
    m.compositor->Present();
    sdl->GL_SwapWindow(m.window);
}

FrameDrawCounts SdlGlBackend::LastFrameCounts() const {
    const Impl& m = *m_impl;
    if (!m.compositor) return {};
    return {m.compositor->LastDrawCalls(), m.compositor->LastTriangles()};
}

// Needs a frame drawn by Render first.
bool SdlGlBackend::SaveScreenshot(const std::string& path) {
    Impl& m = *m_impl;
    if (!m.window || !m.compositor || !m.compositor->HasFrame()) {
        log::Error("SdlGlBackend: no frame has been drawn, so there is nothing to save to '" + path + "'.");
        return false;
    }
    m.sdl->GL_MakeCurrent(m.window, m.context);
    // The frame stays in the backend's own framebuffer after it was presented.
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb = m.compositor->ReadScreen(width, height);
    if (!detail::WritePng(path, width, height, rgb)) {
        log::Error("SdlGlBackend: cannot write the screenshot '" + path + "'.");
        return false;
    }
    return true;
}

// Registers a device only if Open has succeeded, as there is no compositor before that.
void SdlGlBackend::OnAttached(Runtime& runtime) {
    if (m_impl->compositor) runtime.Get<RenderSystem>().SetDevice(m_impl->compositor.get());
}

void SdlGlBackend::OnDetached(Runtime& runtime) {
    // Clears the device only when it is still this compositor, so one set by someone else is left
    // in place. TryGet allows for a runtime without a RenderSystem.
    if (RenderSystem* system = runtime.TryGet<RenderSystem>();
        system && m_impl->compositor && system->Device() == m_impl->compositor.get())
        system->SetDevice(nullptr);
}

}  // namespace engine
