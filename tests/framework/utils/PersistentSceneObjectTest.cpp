/*
 * Checks that a PersistentSceneObject component marks its object's whole tree as kept across scene
 * changes. The mark is set when the component starts, so the tests step a frame between adding it
 * and reading the flag.
 */
#include "framework/utils/PersistentSceneObject.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Modules::Core::Scripts::Utils::PersistentSceneObject;

TEST(PersistentSceneObject, KeepsItsWholeTreeAcrossSceneChangesOnceStarted) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    engine::SceneObject* child = rt.Create("child", &root->GetTransform());
    // The component sits on the child while the flag is also read on the root, so marking just its
    // own object would not be enough.
    child->AddComponent<PersistentSceneObject>();
    EXPECT_FALSE(root->IsKeptAcrossSceneChanges());  // Start has not run yet
    rt.Step();
    EXPECT_TRUE(root->IsKeptAcrossSceneChanges());
    EXPECT_TRUE(child->IsKeptAcrossSceneChanges());
}

TEST(PersistentSceneObject, ContentCreatesItByItsFullName) {
    engine::TestRuntime rt;
    // The result is not used; the type is requested first so that the registry knows it when it is
    // looked up by name.
    engine::TypeOf<PersistentSceneObject>();
    const engine::TypeInfo* type =
        engine::TypeRegistry::Instance().Find("Modules.Core.Scripts.Utils.PersistentSceneObject");
    ASSERT_NE(type, nullptr);
    engine::SceneObject* object = rt.Create("kept");
    EXPECT_NE(dynamic_cast<PersistentSceneObject*>(object->AddComponent(*type)), nullptr);
    rt.Step();
    EXPECT_TRUE(object->IsKeptAcrossSceneChanges());
}

}  // namespace
}  // namespace FrameworkTests
