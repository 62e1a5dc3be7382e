#pragma once
// The start-up hooks of one runtime (rt.Get<StartupHooks>()): functions that libraries register and that the
// executable runs at fixed points of start-up (before the first scene loads, after it has loaded).
//
//   runtime.Get<engine::StartupHooks>().Add(engine::StartupStage::BeforeSceneLoad, "Core.Loading", &Registration);
//   runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

enum class StartupStage {
    BeforeSceneLoad,  ///< after the content is indexed, before the project container installs
    AfterSceneLoad,   ///< once the first scene has loaded
};

class StartupHooks {
public:
    using Hook = std::function<void(Runtime&)>;

    explicit StartupHooks(Runtime& runtime);
    StartupHooks(const StartupHooks&) = delete;
    StartupHooks& operator=(const StartupHooks&) = delete;

    /// Registers `hook` under `name`; a second registration under the same name and stage is ignored, so
    /// registration lists may run more than once. No order among hooks is promised.
    void Add(StartupStage stage, std::string name, Hook hook);
    /// Runs every hook of `stage` with the runtime, once per call, in registration order.
    void Run(StartupStage stage);
    /// The registered names of `stage`, in registration order.
    std::vector<std::string> Names(StartupStage stage) const;

private:
    struct Entry {
        StartupStage stage;
        std::string name;
        Hook hook;
    };

    Runtime& m_runtime;
    std::vector<Entry> m_entries;
};

}  // namespace engine
