/*
 * Checks that binding the framework's services into the project container can be repeated and that
 * one object then serves the whole container tree. Each test builds its own runtime and gets the
 * container through the support helpers, which bind on each call before they resolve.
 */
#include "framework/FrameworkServices.h"

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/platform/DeviceScreen.h"
#include "framework/utils/RootSingletonManager.h"

namespace FrameworkTests {
namespace {

using framework_test::Project;

TEST(FrameworkServices, AreOneObjectEachOfTheProjectBoundOnce) {
    engine::TestRuntime rt;
    engine::Container& project = Project(rt);
    auto* singletons = project.Resolve<Korvo::Core::Utils::RootSingletons>();
    ASSERT_NE(singletons, nullptr);
    EXPECT_EQ(project.Resolve<Korvo::Core::Utils::RootSingletons>(), singletons);
    auto child = project.CreateSubContainer();
    EXPECT_EQ(child->Resolve<Korvo::Core::Utils::RootSingletons>(), singletons);  // module containers share it

    // Project() has already bound once, so this is a second call; ResolveAll would list two
    // screens if it had added another binding.
    Korvo::Core::BindFrameworkServices(project);  // again: nothing is bound twice
    EXPECT_EQ(project.ResolveAll<Korvo::Core::Platform::DeviceScreen>().size(), 1u);
}

TEST(FrameworkServices, TheDefaultScreenReadsTheProjectsUi) {
    engine::TestRuntime rt;
    rt.Rt().Get<engine::UiSystem>().SetScreenSize({800.0f, 600.0f});
    const auto& screen = framework_test::Service<Korvo::Core::Platform::DeviceScreen>(rt).Screen();
    EXPECT_EQ(screen.Width(), 800);
    EXPECT_EQ(screen.Height(), 600);
}

}  // namespace
}  // namespace FrameworkTests
