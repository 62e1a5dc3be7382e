// The player-data content must index, load and build without a single problem, with the classes of the
// engine, the framework and the module framework registered. The whole content tree is indexed (our panel
// uses the framework's panel animation graph); the problems of other folders are the game content check's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ContentCheck.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "modules/ModulesTypes.h"

namespace {

TEST(ModulesContent, HasNoProblems) {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    engine::TypeOf<Korvo::Core::UI::AnimatorControllerSource>();
    Modules::Core::RegisterModulesTypes();
    const std::filesystem::path content =
        std::filesystem::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal();
    const std::string ours = (content / "modules").generic_string() + "/";

    std::string listed;
    int count = 0;
    for (const auto& p : engine::CheckContent(content)) {
        if (p.find(ours) == std::string::npos) continue;
        listed += "\n  " + p;
        ++count;
    }
    EXPECT_EQ(count, 0) << count << " problem(s):" << listed;
}

}  // namespace
