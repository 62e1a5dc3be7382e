#pragma once
// The desktop stand-in for the host application around the game. It answers every call the game makes of
// its host, on the static and the activity route alike, from its settings (the built-in resource
// "DesktopHost"): the host's flags, readiness, level gate, outcome and length of the ads per placement, the
// configuration value "hthd", the version and the e-mail text.
//
// - "openAd" of a placement that is ready and plays as a video shows a full-screen placeholder "video" for its
//   delay (real seconds), then posts exactly one "VideoCallBack" to "ADManager" with the placement's outcome.
// - "openYsAd" draws a labelled placeholder in the given frame (screen pixels from the top-left corner) until
//   "closeAd" of that placement.
// - "initGameConfig" posts "GetGameConfigCallBack" to "CoreManager" with the configured result ("0").
// - "applicationExit" ends the run; the pages and dialogs are written to the log.
// - "openURL" (the system browser) is written to the log too: the stand-in starts no browser.
// A method it does not know, or arguments of other types, fail the call as a missing method would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/HostBridge.h"

namespace engine {

class Runtime;
class SceneObject;

/// How the stand-in answers a video: the "adResult" of its "VideoCallBack" is 0, 1 or 2.
enum class HostVideoOutcome : std::uint8_t { Success = 0, Failed = 1, NotReady = 2 };

template <>
struct EnumNames<HostVideoOutcome> {
    static std::span<const EnumName> Get();
};

/// One placement as the stand-in plays it.
struct DesktopHostPlacement {
    std::string m_name;                                  ///< the placement name ("coin_mfzs")
    bool m_ready = true;                                 ///< "isAdReady" answers this
    int m_openFromLevel = 0;                             ///< "isAdBeOpenInLevel" answers true from this level on
    HostVideoOutcome m_outcome = HostVideoOutcome::Success;  ///< the answer to each video
    float m_delay = 2.0f;                                ///< real seconds the placeholder video shows
    int m_isPlayAgain = 1;                               ///< the answer's "isPlayAgain" (0 grants bonus coins)
    bool m_video = true;                                 ///< "openAd" plays a video (false: the banner)

    static void Describe(TypeBuilder<DesktopHostPlacement>& t);
};

/// The stand-in's settings asset.
struct DesktopHostSettings {
    bool m_hasBridgeClass = true;
    bool m_hasActivity = true;
    // Activity flags. The two that let the game grant videos unwatched are off unless asked for.
    bool m_isPingCe = false;        ///< "IsPingCe"
    bool m_debugMenu = false;       ///< "ISDEBGMENU"
    bool m_drivingAd = true;        ///< "GETDRIVINGAD"
    std::string m_debugVersions;    ///< "DebugVersions"
    std::string m_email;            ///< "GETEMIAL"
    std::string m_hthd = "5";       ///< "getConfigValue"("hthd")
    std::string m_gameConfigResult = "0";  ///< payload of "GetGameConfigCallBack"
    bool m_supportExit = false;     ///< "isSupportExit"
    bool m_moreGameBtn = false;     ///< "isMoreGameBtn"
    /// Placements not listed in m_placements play like this one (its name is not used).
    DesktopHostPlacement m_defaultPlacement;
    std::vector<DesktopHostPlacement> m_placements;

    /// The entry of `name`, or the default entry.
    const DesktopHostPlacement& Placement(const std::string& name) const;

    static void Describe(TypeBuilder<DesktopHostSettings>& t);
};

class DesktopHost final : public IHostApplication, public TrackedObject {
public:
    /// The built-in resource the settings come from.
    static constexpr const char* kSettingsResource = "DesktopHost";
    /// Above every canvas of the game.
    static constexpr int kOverlaySortOrder = 32000;

    /// Delays that are negative or not numbers are taken as 0, with a warning.
    DesktopHost(Runtime& runtime, DesktopHostSettings settings);
    ~DesktopHost() override;

    std::string_view Name() const override { return "desktop stand-in"; }
    bool HasBridgeClass() const override { return m_settings.m_hasBridgeClass; }
    bool HasActivity() const override { return m_settings.m_hasActivity; }
    std::optional<HostValue> Answer(const HostCall& call, std::string& error) override;
    void Attach(HostBridge& bridge) override { m_bridge = &bridge; }

    const DesktopHostSettings& Settings() const { return m_settings; }
    /// Videos showing now.
    std::size_t VideosPlaying() const { return m_videos.size(); }
    /// The placeholder of a native frame of `placement`; nullptr when none is drawn.
    SceneObject* NativeFrame(const std::string& placement) const;
    /// The full-screen placeholder video; nullptr when no video shows.
    SceneObject* VideoScreen() const;

private:
    struct Video {
        std::uint64_t id;
        std::string placement;
        double endsAt;  // real seconds since start
    };
    struct Frame {
        std::string placement;
        Handle<SceneObject> object;
    };
    void OpenAd(const std::string& placement);
    void EndVideo(std::uint64_t id);
    void DrawFrame(const std::string& placement, int width, int height, int x, int y);
    void CloseFrame(const std::string& placement);
    SceneObject& Overlay();
    void RefreshVideoScreen();

    Runtime& m_runtime;
    DesktopHostSettings m_settings;
    HostBridge* m_bridge = nullptr;
    std::vector<Video> m_videos;
    std::vector<Frame> m_frames;
    Handle<SceneObject> m_overlay;
    Handle<SceneObject> m_videoScreen;
    std::uint64_t m_nextVideo = 1;
    int m_hideAdFlag = 0;
};

/// Posts the host's answer to a video of `placement` ("VideoCallBack" to "ADManager"), as the stand-in does when
/// a video ends: `adResult` 0 success, 1 failed, anything else not ready.
void PostVideoAnswer(HostBridge& bridge, const std::string& placement, int adResult, int isPlayAgain);

/// Makes the desktop stand-in the runtime's host, with the settings of the built-in resource "DesktopHost"
/// (the defaults, with a warning, when there is none), and writes the journal to `journalFile` (nothing
/// when empty).
void UseDesktopHost(Runtime& runtime, const std::filesystem::path& journalFile);

}  // namespace engine
