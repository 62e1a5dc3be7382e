// The scene-object pool: what Pop takes from a stack with destroyed objects on top, where templates come from,
// and pushes now and after a delay.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneWorld.h"
#include "fighters/stats/LabelsTestSupport.h"
#include "fighters/stats/SceneObjectPool.h"
#include "fighters/stats/UIStatsMessage.h"

namespace labels_test {
namespace {

using Mono::Stats::UIStatsMessage;
using Pool = Mono::Stats::SceneObjectPool<std::uint8_t, UIStatsMessage>;

class SceneObjectPoolTest : public ::testing::Test {
protected:
    SceneObjectPoolTest() {
        auto load = rig.Catalogue().LoadAsync<engine::TemplateAsset>(kMessageTemplate);
        rig.rt.StepUntil([&] { return load->IsDone(); }, 10);
        popup = load->Result();
    }

    LabelsRig rig;
    const engine::TemplateAsset* popup = nullptr;
};

TEST_F(SceneObjectPoolTest, PopSkipsDestroyedObjectsOnTopOfTheDefaultStack) {
    ASSERT_NE(popup, nullptr);
    Pool pool;
    UIStatsMessage* a = pool.Pop(popup);
    UIStatsMessage* b = pool.Pop(popup);
    UIStatsMessage* c = pool.Pop(popup);
    ASSERT_TRUE(a && b && c);
    pool.Push(a);
    pool.Push(b);
    pool.Push(c);
    EXPECT_FALSE(c->Object().ActiveSelf());
    engine::Destroy(&c->Object());
    engine::Destroy(&b->Object());

    UIStatsMessage* got = pool.Pop();
    EXPECT_EQ(got, a);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_TRUE(pool.sceneObjects[0].empty());

    // Nothing pooled: a new one from the first stored template.
    UIStatsMessage* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_TRUE(fresh->Object().ActiveSelf());
}

TEST_F(SceneObjectPoolTest, PopWithAKeyStoresItsTemplateAndLeavesADestroyedTopInPlace) {
    ASSERT_NE(popup, nullptr);
    Pool pool;
    EXPECT_EQ(pool.Pop(), nullptr);  // no template stored yet

    UIStatsMessage* made = pool.Pop(7, popup);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pool.templates.at(7), popup);
    // The stored template wins over a later default.
    EXPECT_NE(pool.Pop(7, nullptr), nullptr);

    pool.Push(7, made);
    engine::Destroy(&made->Object());
    UIStatsMessage* next = pool.Pop(7, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, made);
    EXPECT_EQ(pool.sceneObjects.at(7).size(), 1u);  // the dead one is still there
}

TEST_F(SceneObjectPoolTest, PushIgnoresAMissingObject) {
    Pool pool;
    pool.Push(nullptr);
    pool.Push(3, nullptr);
    pool.Push(nullptr, 0.5f);
    EXPECT_TRUE(pool.sceneObjects.empty());
}

TEST_F(SceneObjectPoolTest, PushWithADelayPoolsTheObjectLater) {
    ASSERT_NE(popup, nullptr);
    Pool pool;
    UIStatsMessage* obj = pool.Pop(popup);
    ASSERT_NE(obj, nullptr);
    pool.Push(obj, 0.5f);
    rig.rt.StepSeconds(0.4);
    EXPECT_TRUE(obj->Object().ActiveSelf());
    EXPECT_TRUE(pool.sceneObjects.empty());
    rig.rt.StepSeconds(0.2);
    EXPECT_FALSE(obj->Object().ActiveSelf());
    ASSERT_EQ(pool.sceneObjects[0].size(), 1u);
    EXPECT_EQ(pool.Pop(), obj);

    // A switched-off object cannot run the wait: nothing happens.
    pool.Push(obj);
    pool.Push(obj, 0.1f);
    rig.rt.StepSeconds(0.3);
    EXPECT_EQ(pool.sceneObjects[0].size(), 1u);
}

TEST_F(SceneObjectPoolTest, DelayedPushOutlivedByThePoolDoesNothing) {
    ASSERT_NE(popup, nullptr);
    auto pool = std::make_unique<Pool>();
    UIStatsMessage* obj = pool->Pop(popup);
    ASSERT_NE(obj, nullptr);
    pool->Push(obj, 0.2f);
    pool.reset();
    rig.rt.StepSeconds(0.5);
    EXPECT_TRUE(obj->Object().ActiveSelf());
}

}  // namespace
}  // namespace labels_test
