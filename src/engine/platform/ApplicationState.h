#pragma once
// Whether the application is paused (rt.Get<ApplicationState>()): the window pauses it when it is minimised
// or loses the focus and resumes it when it is back; headless runs use the script commands pause-app and
// resume-app. Each change sends OnApplicationPause to every live, awake component.
namespace engine {

class Runtime;

class ApplicationState {
public:
    explicit ApplicationState(Runtime& runtime) : m_runtime(runtime) {}

    bool IsPaused() const { return m_paused; }
    /// Sends OnApplicationPause(paused) to the components when the state changes; the same state again does
    /// nothing.
    void SetPaused(bool paused);
    /// Sends OnApplicationQuit to the components (once; later calls do nothing).
    void Quit();

private:
    Runtime& m_runtime;
    bool m_paused = false;
    bool m_quit = false;
};

}  // namespace engine
