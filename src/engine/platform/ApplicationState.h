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

    /// True when the game runs in its development environment (an editor) rather than on a device: code that
    /// asks the host for its flags and ad readiness then answers fixed values. Off in every run of the game
    /// (the desktop plays a device with the stand-in host); tests switch it on.
    bool IsEditor() const { return m_editor; }
    void SetEditor(bool editor) { m_editor = editor; }

private:
    Runtime& m_runtime;
    bool m_paused = false;
    bool m_quit = false;
    bool m_editor = false;
};

}  // namespace engine
