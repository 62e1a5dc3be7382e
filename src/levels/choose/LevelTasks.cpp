/*
 * Finds the message configured for a choose-person task, and registers the list's fields and the
 * task names with the engine's type system.
 */
#include "levels/choose/LevelTasks.h"

namespace ProjectAssets::Scripts::Configs {

void BaseLevelTasks::LevelTask::Describe(engine::TypeBuilder<LevelTask>& t) {
    t.Name("ProjectAssets.Scripts.Configs.BaseLevelTasks.LevelTask");
    t.Field("LevelTasks", &LevelTask::LevelTasks);
    t.Field("TaskMessage", &LevelTask::TaskMessage);
}

void BaseLevelTasks::Describe(engine::TypeBuilder<BaseLevelTasks>& t) {
    t.Name("ProjectAssets.Scripts.Configs.BaseLevelTasks");
    t.Field("MessageLevelTask", &BaseLevelTasks::MessageLevelTask);
}

std::optional<std::string> BaseLevelTasks::GetTaskMessage(::ProjectAssets::Scripts::Mono::LevelTasks task) const {
    std::optional<std::string> text;
    // The loop has no early exit, so a later entry for the same task replaces an earlier one; an
    // entry with an empty text still counts as found.
    for (const LevelTask& entry : MessageLevelTask)
        if (entry.LevelTasks == task) text = entry.TaskMessage;
    return text;
}

}  // namespace ProjectAssets::Scripts::Configs

std::span<const engine::EnumName> engine::EnumNames<ProjectAssets::Scripts::Mono::LevelTasks>::Get() {
    static constexpr EnumName kNames[] = {{0, "Office"}, {1, "Restaurant"}, {2, "Party"}};
    return kNames;
}
