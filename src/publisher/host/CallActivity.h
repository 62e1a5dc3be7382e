#pragma once
// The host's flags, read from its current activity on every use (nothing is cached). In the development
// environment (ApplicationState::IsEditor) they answer fixed values instead.
#include <string>

namespace engine {
class ApplicationState;
class PreferencesService;
}  // namespace engine
namespace Zv::Extend {
class Singletons;
}

namespace ZORIDE {

/// One per project (bound in the project container).
class CallActivity {
public:
    /// The contact address the development environment shows.
    static constexpr const char* kEditorEmail = "support@example.com";
    static constexpr const char* kEditorVersions = "1.1.1.1.1.1";
    /// Read only: nothing in the game writes it.
    static constexpr const char* kDebugVideoKey = "DEBUGVIDEO";

    CallActivity(engine::ApplicationState& application, engine::PreferencesService& preferences,
                 Zv::Extend::Singletons& singletons)
        : m_application(application), m_preferences(preferences), m_singletons(singletons) {}

    /// "IsPingCe" (editor: false).
    bool IsPingCe() const;
    /// "ISDEBGMENU" (editor: true).
    bool DebugMenu() const;
    /// "DebugVersions" (editor: "1.1.1.1.1.1"). Host text: show it as plain text.
    std::string DebugVersions() const;
    /// "GETEMIAL" (editor: kEditorEmail). Host text: show it as plain text.
    std::string GetEmial() const;
    /// "GETDRIVINGAD" (editor: true): the forced videos.
    bool GetDrivingAd() const;
    /// (DebugMenu and the preferences int "DEBUGVIDEO" is not 0) or IsPingCe: videos are granted unwatched
    /// and interstitials and the banner skipped. "DEBUGVIDEO" is read only when DebugMenu is true.
    bool IsAdDebug() const;
    /// DebugMenu and "DEBUGVIDEO" is not 0.
    bool GetDebug() const;

private:
    bool IsEditor() const;
    bool DebugVideo() const;

    engine::ApplicationState& m_application;
    engine::PreferencesService& m_preferences;
    Zv::Extend::Singletons& m_singletons;
};

}  // namespace ZORIDE
