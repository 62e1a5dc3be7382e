#pragma once
// A window of the window backend for the tests that read pictures back from render textures: the runtime's
// render device draws there. Skipped without a display (or without the window backend in the build).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestRuntime.h"
#ifdef POSEFIGHT_TECHART_WINDOW
#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace TechArtTests {

/// Set once a window opened in this process.
extern bool g_windowOpened;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef POSEFIGHT_TECHART_WINDOW
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
        engine::RegisterEngineTypes();
        engine::BackendOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        ASSERT_TRUE(m_backend.Open(options));
        g_windowOpened = true;
        m_backend.Attach(rt);
        ASSERT_NE(rt.Rt().Get<engine::RenderSystem>().Device(), nullptr);
        m_attached = true;
#else
        GTEST_SKIP() << "built without the window backend";
#endif
    }
    void TearDown() override {
#ifdef POSEFIGHT_TECHART_WINDOW
        if (m_attached) m_backend.Detach();
#endif
    }

    engine::TestRuntime rt;

private:
#ifdef POSEFIGHT_TECHART_WINDOW
    engine::SdlGlBackend m_backend;
#endif
    bool m_attached = false;
};

}  // namespace TechArtTests
