#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(Log* log, std::string name) : m_log(log), m_name(std::move(name)) { SetTicks(kTickUpdate | kTickLateUpdate); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { m_log->push_back(m_name + "." + what); }
    Log* m_log;
    std::string m_name;
};

TEST(Lifecycle, AwakeAndEnableAtOnceStartBeforeTheFirstUpdate) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    rt.Create()->AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    rt.Step();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentMadeDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* a = rt.Create()->AddComponent<Probe>(&log, "a");
    rt.Step();
    log.clear();
    a->onUpdate = [&] {
        rt.Create()->AddComponent<Probe>(&log, "b");
        a->onUpdate = nullptr;
    };
    rt.Step();
    EXPECT_EQ(log, (Log{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    log.clear();
    rt.Step();
    EXPECT_EQ(log, (Log{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrder) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* parent = rt.Create("p");
    rt.Create("c", &parent->GetTransform())->AddComponent<Probe>(&log, "first");
    parent->AddComponent<Probe>(&log, "second");
    rt.Step();
    log.clear();
    rt.Step();
    EXPECT_EQ(log, (Log{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* obj = rt.Create();
    obj->SetActive(false);
    obj->AddComponent<Probe>(&log, "a");
    rt.Step(2);
    EXPECT_TRUE(log.empty());
    obj->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    obj->SetActive(false);
    obj->SetActive(true);
    rt.Step();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsUpdates) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* parent = rt.Create("p");
    auto* child = rt.Create("c", &parent->GetTransform());
    child->AddComponent<Probe>(&log, "c");
    rt.Step();
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    rt.Step();
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* p = rt.Create()->AddComponent<Probe>(&log, "a");
    p->SetEnabled(false);
    rt.Step(2);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsImmediateForHandlesAndDeferredForCallbacks) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* parent = rt.Create("p");
    auto* child = rt.Create("c", &parent->GetTransform());
    auto* pp = parent->AddComponent<Probe>(&log, "p");
    auto* cp = child->AddComponent<Probe>(&log, "c");
    rt.Step();
    log.clear();
    Handle<SceneObject> hp(parent), hc(child);
    Handle<Probe> hpp(pp), hcp(cp);
    pp->onUpdate = [&] { rt.World().Destroy(parent); };
    rt.Step();
    // Destroyed during p's Update: c gets no Update in that frame, and both get OnDisable/OnDestroy at its end.
    EXPECT_EQ(log, (Log{"p.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hpp);
    EXPECT_EQ(hcp.Get(), nullptr);
    EXPECT_FALSE(hcp.IsEmpty());
    EXPECT_EQ(rt.World().ObjectCount(), 0u);
    EXPECT_TRUE(rt.World().Roots().empty());
}

TEST(Lifecycle, HandleReadsNullAsSoonAsDestroyIsCalled) {
    TestRuntime rt;
    auto* parent = rt.Create("p");
    auto* child = rt.Create("c", &parent->GetTransform());
    Handle<SceneObject> h(child);
    rt.World().Destroy(child);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);  // detached at once
    rt.Step();
    EXPECT_EQ(rt.World().ObjectCount(), 1u);
}

// Reparenting across a destroy: the live side keeps living and the destroyed side leaves whole.
struct ReparentCase {
    const char* name;
    bool destroyParent;     // the new parent is destroyed before the call
    bool destroyChild;      // the child itself is destroyed before the call
    bool childInDeadTree;   // the child is destroyed with the tree it sits in
    std::size_t survivors;  // objects left after the frame
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentAcrossDestroy : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentAcrossDestroy, IsRefusedAndLeavesNoDanglingOrFreedLiveObject) {
    const ReparentCase& c = GetParam();
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    rt.ExpectError("Transform: cannot parent 'c'");
    auto* parent = rt.Create("p");
    auto* oldTree = rt.Create("tree");
    auto* child = rt.Create("c", c.childInDeadTree ? &oldTree->GetTransform() : nullptr);
    child->AddComponent<Probe>(&log, "c");
    rt.Step();
    log.clear();
    Handle<SceneObject> hp(parent), hc(child);
    if (c.destroyParent) rt.World().Destroy(parent);
    if (c.destroyChild) rt.World().Destroy(child);
    if (c.childInDeadTree) rt.World().Destroy(oldTree);

    child->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "Transform: cannot parent 'c'"));
    EXPECT_EQ(child->GetTransform().Parent(), c.childInDeadTree ? &oldTree->GetTransform() : nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    rt.Step();

    EXPECT_EQ(rt.World().ObjectCount(), c.survivors);
    const bool childDead = c.destroyChild || c.childInDeadTree;
    EXPECT_EQ(static_cast<bool>(hc), !childDead);
    EXPECT_EQ(static_cast<bool>(hp), !c.destroyParent);
    if (SceneObject* p = hp.Get()) {
        EXPECT_EQ(p->GetTransform().ChildCount(), 0u);
    }
    if (childDead) {
        EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnDestroy"}));
    } else {
        // The live child kept its calls and its place at the root.
        EXPECT_EQ(log, (Log{"c.Update", "c.LateUpdate"}));
        EXPECT_EQ(std::count(rt.World().Roots().begin(), rt.World().Roots().end(), child), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentAcrossDestroy,
    ::testing::Values(ReparentCase{"LiveChildUnderDestroyedParent", true, false, false, 2},
                      ReparentCase{"DestroyedChildUnderLiveParent", false, true, false, 2},
                      ReparentCase{"ChildOfADestroyedTreeUnderLiveParent", false, false, true, 1}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.name); });

TEST(Lifecycle, AChildDetachedInItsParentsOnDestroyStillGetsItsCallsAndLeaves) {
    struct Detacher final : Component {
        Transform* child = nullptr;
        void OnDestroy() override { child->SetParent(nullptr); }
    };
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    rt.ExpectError("Transform: cannot parent 'c': it is destroyed.");
    auto* parent = rt.Create("p");
    auto* child = rt.Create("c", &parent->GetTransform());
    child->AddComponent<Probe>(&log, "c");
    parent->AddComponent<Detacher>()->child = &child->GetTransform();
    rt.Step();
    log.clear();
    rt.World().Destroy(parent);
    rt.Step();
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "Transform: cannot parent 'c'"));
    EXPECT_EQ(rt.World().ObjectCount(), 0u);
    EXPECT_TRUE(rt.World().Roots().empty());
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Log log;  // outlives the runtime: components write to it while it is torn down
    TestRuntime rt;
    auto* obj = rt.Create();
    auto* a = obj->AddComponent<Probe>(&log, "a");
    obj->AddComponent<Probe>(&log, "b");
    rt.Step();
    log.clear();
    rt.World().Destroy(a);
    EXPECT_EQ(obj->GetComponents<Probe>().size(), 1u);
    rt.Step();
    EXPECT_EQ(log, (Log{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(obj->Components().size(), 1u);
}

TEST(Lifecycle, TearDownDestroysEverythingWithCallbacks) {
    Log log;
    {
        TestRuntime rt;
        rt.Create()->AddComponent<Probe>(&log, "a");
    }
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, PauseAndQuitReachAwakeComponents) {
    struct PauseProbe final : Component {
        int pauses = 0, quits = 0;
        void OnApplicationPause(bool) override { ++pauses; }
        void OnApplicationQuit() override { ++quits; }
    };
    TestRuntime rt;
    auto* awake = rt.Create()->AddComponent<PauseProbe>();
    auto* sleeping = rt.Create();
    sleeping->SetActive(false);
    auto* asleep = sleeping->AddComponent<PauseProbe>();
    rt.World().BroadcastApplicationPause(true);
    rt.World().BroadcastApplicationQuit();
    EXPECT_EQ(awake->pauses, 1);
    EXPECT_EQ(awake->quits, 1);
    EXPECT_EQ(asleep->pauses, 0);
}

}  // namespace
}  // namespace engine
