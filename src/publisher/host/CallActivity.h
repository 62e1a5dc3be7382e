#pragma once
// The host's flags, read from its current activity on every use (nothing is cached). In the development
// environment (ApplicationState::IsEditor) they answer fixed values instead.
#include <string>

namespace engine {
class Runtime;
}

namespace ZORIDE {

class CallActivity {
public:
    /// The contact address the development environment shows.
    static constexpr const char* kEditorEmail = "support@example.com";
    static constexpr const char* kEditorVersions = "1.1.1.1.1.1";
    /// Read only: nothing in the game writes it.
    static constexpr const char* kDebugVideoKey = "DEBUGVIDEO";

    /// "IsPingCe" (editor: false).
    static bool IsPingCe(engine::Runtime& runtime);
    /// "ISDEBGMENU" (editor: true).
    static bool DebugMenu(engine::Runtime& runtime);
    /// "DebugVersions" (editor: "1.1.1.1.1.1"). Host text: show it as plain text.
    static std::string DebugVersions(engine::Runtime& runtime);
    /// "GETEMIAL" (editor: kEditorEmail). Host text: show it as plain text.
    static std::string GetEmial(engine::Runtime& runtime);
    /// "GETDRIVINGAD" (editor: true): the forced videos.
    static bool GetDrivingAd(engine::Runtime& runtime);

    /// (DebugMenu and the preferences int "DEBUGVIDEO" is not 0) or IsPingCe: videos are granted unwatched
    /// and interstitials and the banner skipped. "DEBUGVIDEO" is read only when DebugMenu is true.
    static bool IsAdDebug(engine::Runtime& runtime);
    /// DebugMenu and "DEBUGVIDEO" is not 0.
    static bool GetDebug(engine::Runtime& runtime);
};

}  // namespace ZORIDE
