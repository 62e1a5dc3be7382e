#pragma once
// Shared pieces of the publisher tests: a headless runtime with the game's classes registered, its
// preferences in a fresh folder, the scripted host answering readiness per placement, and a shorthand for
// the host's video answers.
#include <filesystem>
#include <map>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/data/Preferences.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "modules/ModulesTestSupport.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherTypes.h"

namespace publisher_test {

namespace fs = std::filesystem;

/// The game's content folder, or one of its sub-folders.
inline fs::path GameContent(const std::string& sub = "") {
    return (fs::path(POSEFIGHT_TEST_DATA) / "../../content" / sub).lexically_normal();
}

using modules_test::TempFolder;

/// A runtime whose host is scripted: "isAdReady" answers from `ready` (false for a placement not in it),
/// "isAdBeOpenInLevel" true unless the placement is in `closedGate`.
struct Rig {
    TempFolder folder;
    engine::TestRuntime rt;
    engine::HostBridge& bridge = rt.Rt().Get<engine::HostBridge>();
    engine::ScriptedHost& host = *bridge.HostAs<engine::ScriptedHost>();
    std::map<std::string, bool> ready;
    std::map<std::string, bool> closedGate;

    Rig() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        Publisher::RegisterPublisherTypes();
        rt.Rt().Get<engine::PreferencesService>().Open(folder.Path());
        host.On("isAdReady", [this](const engine::HostCall& c, std::string&) -> std::optional<engine::HostValue> {
            auto it = ready.find(*c.Arg<std::string>(0));
            return it != ready.end() && it->second;
        });
        host.On("isAdBeOpenInLevel", [this](const engine::HostCall& c, std::string&) -> std::optional<engine::HostValue> {
            return !closedGate.count(*c.Arg<std::string>(0));
        });
    }

    engine::Runtime& Rt() { return rt.Rt(); }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }
    engine::AudioSystem& Audio() { return rt.Rt().Get<engine::AudioSystem>(); }
    /// Indexes the game's content under `sub` (the bonus-coin table, the templates).
    void Index(const std::string& sub) { rt.Rt().Get<engine::AssetCatalogue>().Index(GameContent(sub)); }
    /// The host answers a video of `placement`; delivered on the next frame, which this steps. (Posted through
    /// the bridge: `host` is gone once a test puts another host in its place.)
    void AnswerVideo(const std::string& placement, int adResult, int isPlayAgain = 1) {
        bridge.PostMessage("ADManager", "VideoCallBack",
                  R"({"adName":")" + placement + R"(","adResult":)" + std::to_string(adResult) +
                      R"(,"isPlayAgain":)" + std::to_string(isPlayAgain) + "}");
        rt.Step();
    }
    std::size_t Calls(const std::string& method) { return bridge.Journal().Calls(method).size(); }
    /// Calls of `method` whose first argument is `placement`.
    std::size_t Calls(const std::string& method, const std::string& placement) {
        std::size_t n = 0;
        for (const auto* e : bridge.Journal().Calls(method))
            if (const std::string* first = e->call.Arg<std::string>(0); first && *first == placement) ++n;
        return n;
    }
};

}  // namespace publisher_test
