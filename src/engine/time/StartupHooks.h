#pragma once
// Process-wide start-up hooks: functions that libraries register once and that the executable runs at fixed
// points of start-up (before the first scene loads, after it has loaded).
//
//   engine::StartupHooks::Add(engine::StartupStage::BeforeSceneLoad, "Core.Loading", &Registration);
//   engine::StartupHooks::Run(runtime, engine::StartupStage::BeforeSceneLoad);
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

    /// Registers `hook` under `name`; a second registration under the same name and stage is ignored, so
    /// registration lists may run more than once. No order among hooks is promised.
    static void Add(StartupStage stage, std::string name, Hook hook);
    /// Runs every hook of `stage` once per call, in registration order.
    static void Run(Runtime& runtime, StartupStage stage);
    /// The registered names of `stage`, in registration order.
    static std::vector<std::string> Names(StartupStage stage);
    /// Forgets every hook of every stage (tests).
    static void Clear();
};

}  // namespace engine
