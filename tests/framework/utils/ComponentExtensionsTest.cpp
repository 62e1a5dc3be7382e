/*
 * Checks that switching a component's active state acts on its whole object, children included,
 * and that a null component is reported as an error. Probes on a parent and its child count the
 * enable and disable callbacks that result.
 */
#include "framework/utils/ComponentExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::TechArt::Tools::Extensions::ComponentExtensions;

// Counts callbacks, so a test sees how often a switch arrived and not just the final state.
class Probe final : public engine::Component {
public:
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    int enabled = 0;
    int disabled = 0;
};

TEST(ComponentExtensions, SwitchesTheWholeObjectOffAndOn) {
    engine::TestRuntime rt;
    engine::SceneObject* button = rt.Create("button");
    engine::SceneObject* label = rt.Create("label", &button->GetTransform());
    auto* probe = button->AddComponent<Probe>();
    auto* labelProbe = label->AddComponent<Probe>();

    ComponentExtensions::SetActive(probe, false);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(probe->Enabled());  // the component itself stays enabled
    EXPECT_FALSE(label->ActiveInHierarchy());
    // The label was never switched itself; its probe is disabled through the parent.
    EXPECT_EQ(labelProbe->disabled, 1);

    ComponentExtensions::SetActive(probe, true);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(label->ActiveInHierarchy());
    // One enable came from adding the component, the second from switching the object back on.
    EXPECT_EQ(probe->enabled, 2);
}

TEST(ComponentExtensions, MissingComponentIsAnError) {
    engine::TestRuntime rt;
    rt.ExpectError("ComponentExtensions: SetActive on a missing component.");
    ComponentExtensions::SetActive(nullptr, true);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "ComponentExtensions: SetActive on a missing component"));
}

}  // namespace
}  // namespace FrameworkTests
