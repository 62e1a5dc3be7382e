#pragma once
// The task of a choose-person level and the texts shown for each task.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"

namespace ProjectAssets::Scripts::Mono {

enum class LevelTasks : int { Office = 0, Restaurant = 1, Party = 2 };

}  // namespace ProjectAssets::Scripts::Mono

namespace ProjectAssets::Scripts::Configs {

/// A configuration asset: the task text of each task.
class BaseLevelTasks final {
public:
    struct LevelTask {
        ::ProjectAssets::Scripts::Mono::LevelTasks LevelTasks = ::ProjectAssets::Scripts::Mono::LevelTasks::Office;
        std::string TaskMessage;

        static void Describe(engine::TypeBuilder<LevelTask>& t);
    };

    /// The TaskMessage of the last entry for `task`; nullopt when no entry names it.
    std::optional<std::string> GetTaskMessage(::ProjectAssets::Scripts::Mono::LevelTasks task) const;

    static void Describe(engine::TypeBuilder<BaseLevelTasks>& t);

    std::vector<LevelTask> MessageLevelTask;
};

}  // namespace ProjectAssets::Scripts::Configs

template <>
struct engine::EnumNames<ProjectAssets::Scripts::Mono::LevelTasks> {
    static std::span<const EnumName> Get();
};
