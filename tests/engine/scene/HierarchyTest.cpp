/*
 * Builds small object trees in a fresh runtime for each test and checks what the tree promises:
 * search order, sibling order, world and local poses across reparenting, inherited active state,
 * layers and copying. Most checks read back straight after a change, without stepping a frame, so
 * the changes have to take effect at once. Tagged components give the searches something to find
 * by name, and a component with described fields shows what a copy carries over. Where an error is
 * provoked, its text is announced to the runtime before the call that logs it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

struct Tag : Component {
    explicit Tag(std::string n = {}) : name(std::move(n)) {}
    std::string name;
};
// Derives from Tag so that a search for Tag finds it too, while a search for Special finds it
// alone.
struct Special final : Tag {
    using Tag::Tag;
};

// Compares with a tolerance, since rotations and scales leave rounding errors that exact equality
// would reject.
void ExpectVec(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Keeps the order of the search result, so comparing the names also checks the order of the visit.
std::vector<std::string> Names(const std::vector<Tag*>& tags) {
    std::vector<std::string> out;
    for (auto* t : tags) out.push_back(t->name);
    return out;
}

TEST(Hierarchy, ComponentQueriesFollowHierarchyOrder) {
    TestRuntime rt;
    auto* root = rt.Create("root");
    auto* a = rt.Create("a", &root->GetTransform());
    auto* a1 = rt.Create("a1", &a->GetTransform());
    auto* b = rt.Create("b", &root->GetTransform());
    root->AddComponent<Tag>("root");
    a->AddComponent<Tag>("a");
    a1->AddComponent<Special>("a1");
    b->AddComponent<Tag>("b");
    // The walk goes depth first, parents before children. Breadth first would put b ahead of a1.
    EXPECT_EQ(Names(root->GetComponentsInChildren<Tag>()), (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(root->GetComponentInChildren<Special>()->name, "a1");
    // A search towards the parents starts at the object itself, so a1 finds its own component
    // before a's.
    EXPECT_EQ(a1->GetComponentInParent<Tag>()->name, "a1");
    EXPECT_EQ(Names(a1->GetComponentsInParent<Tag>()), (std::vector<std::string>{"a1", "a", "root"}));
    // Switching a off hides a1 as well, although a1's own flag is still on. Passing true to a
    // search brings both back.
    a->SetActive(false);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Tag>()), (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Tag>(true)), (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(rt.World().FindObjectOfType<Special>(true)->name, "a1");
    // The path starts below the transform it is called on, so root's own name is not part of it.
    EXPECT_EQ(&root->GetTransform().Find("a/a1")->Object(), a1);
    EXPECT_EQ(root->GetTransform().Find("a/missing"), nullptr);
}

TEST(Hierarchy, SiblingOrder) {
    TestRuntime rt;
    auto* p = rt.Create("p");
    auto* x = rt.Create("x", &p->GetTransform());
    auto* y = rt.Create("y", &p->GetTransform());
    auto* z = rt.Create("z", &p->GetTransform());
    // The children go from x, y, z to y, z, x.
    x->GetTransform().SetAsLastSibling();
    EXPECT_EQ(&p->GetTransform().GetChild(0)->Object(), y);
    EXPECT_EQ(x->GetTransform().SiblingIndex(), 2);
    // z moves to the front and the others shift back: z, y, x.
    z->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&p->GetTransform().GetChild(0)->Object(), z);
    EXPECT_EQ(p->GetTransform().GetChild(7), nullptr);
}

TEST(Hierarchy, SetParentKeepsWorldPoseOrLocalValues) {
    TestRuntime rt;
    auto* p = rt.Create("p");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetRotation(math::Euler(0, 90, 0));
    p->GetTransform().SetLocalScale({2, 2, 2});
    auto* c = rt.Create("c");
    c->GetTransform().SetPosition({10, 0, 4});

    // Passing true keeps the world pose, so the local values are recomputed: a world scale of 1
    // under a parent scaled by 2 becomes a local scale of 0.5.
    c->GetTransform().SetParent(&p->GetTransform(), true);
    ExpectVec(c->GetTransform().Position(), {10, 0, 4});
    ExpectVec(c->GetTransform().LossyScale(), {1, 1, 1});
    ExpectVec(c->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

    // Passing false keeps the local values and lets the world pose change. With no parent, the
    // object joins the end of the root list.
    c->GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(rt.World().Roots().back(), c);
    // The local scale is still 0.5 from the step before, so position and scale are set afresh
    // before the next case.
    c->GetTransform().SetLocalPosition({0, 0, 1});
    c->GetTransform().SetLocalScale({1, 1, 1});
    c->GetTransform().SetParent(&p->GetTransform(), false);
    // +z in the parent's frame: turned 90 degrees about y and scaled by 2.
    ExpectVec(c->GetTransform().Position(), p->GetTransform().TransformPoint({0, 0, 1}));
    ExpectVec(c->GetTransform().Position() - p->GetTransform().Position(), math::Euler(0, 90, 0) * Vec3(0, 0, 2));

    // Without a parent, local and world position are the same, so the kept world position can be
    // read as the local one.
    c->GetTransform().SetParent(nullptr, true);
    ExpectVec(c->GetTransform().LocalPosition(), p->GetTransform().TransformPoint({0, 0, 1}));
}

TEST(Hierarchy, ParentingUnderOwnChildIsRefused) {
    TestRuntime rt;
    rt.ExpectError("Transform: cannot parent 'p' under itself or its own child.");
    auto* p = rt.Create("p");
    auto* c = rt.Create("c", &p->GetTransform());
    // Accepting this would close a loop of parents. The call is refused and p stays a root.
    p->GetTransform().SetParent(&c->GetTransform());
    EXPECT_EQ(p->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "cannot parent 'p'"));
}

TEST(Hierarchy, WorldMatrixFollowsParentChanges) {
    TestRuntime rt;
    auto* p = rt.Create("p");
    auto* c = rt.Create("c", &p->GetTransform());
    c->GetTransform().SetLocalPosition({1, 0, 0});
    ExpectVec(c->GetTransform().Position(), {1, 0, 0});  // caches the matrix
    // The child was read before this move, so a cached matrix that is not invalidated by its
    // parent would still give (1, 0, 0).
    p->GetTransform().SetPosition({0, 5, 0});
    ExpectVec(c->GetTransform().Position(), {1, 5, 0});
    p->GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectVec(c->GetTransform().Position(), Vec3(0, 5, 0) + math::Euler(0, 0, 90) * Vec3(1, 0, 0));
    ExpectVec(c->GetTransform().InverseTransformPoint(c->GetTransform().Position()), {0, 0, 0});
}

TEST(Hierarchy, ActiveFlagsAndLayers) {
    TestRuntime rt;
    rt.ExpectError("SceneObject: layer 40 is outside 0..31; kept 8.");
    auto* p = rt.Create("p");
    auto* c = rt.Create("c", &p->GetTransform());
    p->SetActive(false);
    // Created under an inactive grandparent, the object is inactive in the hierarchy from the
    // start.
    auto* late = rt.Create("late", &c->GetTransform());
    EXPECT_FALSE(late->ActiveInHierarchy());
    // Reaches past the direct child: late is two levels down.
    p->SetLayerRecursively(8);
    EXPECT_EQ(late->Layer(), 8);
    late->SetLayer(40);
    EXPECT_EQ(late->Layer(), 8);
    rt.World().SetLayerName(8, "Weapon");
    EXPECT_EQ(rt.World().LayerFromName("Weapon"), 8);
    EXPECT_EQ(rt.World().LayerFromName("Nope"), -1);
    c->SetTag("UiCamera");
    EXPECT_EQ(rt.World().FindWithTag("UiCamera"), nullptr);  // inactive objects are not found
    p->SetActive(true);
    EXPECT_EQ(rt.World().FindWithTag("UiCamera"), c);
}

// Its two described fields are checked on the copy. The counter is not described, so it tells
// whether the copy itself was woken.
struct Described final : Component {
    static void Describe(TypeBuilder<Described>& t) {
        t.Name("Engine.Tests.Described").Base<Component>();
        t.Field("m_speed", &Described::m_speed);
        t.Field("m_target", &Described::m_target);
    }
    void Awake() override { ++awakes; }
    float m_speed = 1.0f;
    Handle<SceneObject> m_target;
    int awakes = 0;
};

TEST(Hierarchy, InstantiateCopiesTheTreeAndWakesItWhole) {
    TestRuntime rt;
    auto* src = rt.Create("Template");
    auto* part = rt.Create("Part", &src->GetTransform());
    part->GetTransform().SetLocalPosition({0, 1, 0});
    part->SetLayer(3);
    auto* d = part->AddComponent<Described>();
    d->m_speed = 7.5f;
    // Points at the root of the tree about to be copied, to show whether the copy's handle is
    // redirected or still names the source.
    d->m_target = src;
    auto* hidden = rt.Create("Hidden", &src->GetTransform());
    hidden->SetActive(false);

    // With false as the last argument the copy arrives inactive, which lets a caller set it up
    // before Awake runs.
    SceneObject* copy = rt.World().Instantiate(*src, nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    // The copy is inactive, so the search has to include inactive objects.
    auto* cd = copy->GetComponentInChildren<Described>(true);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->awakes, 0);  // not awake until the caller activates the copy
    EXPECT_FLOAT_EQ(cd->m_speed, 7.5f);
    EXPECT_EQ(cd->m_target.Get(), copy);  // references inside the tree point into the copy
    EXPECT_EQ(cd->Object().Layer(), 3);
    ExpectVec(cd->GetTransform().LocalPosition(), {0, 1, 0});
    copy->SetActive(true);
    EXPECT_EQ(cd->awakes, 1);
    // The child's own inactive flag was copied, and activating the root does not change it.
    EXPECT_FALSE(copy->GetTransform().Find("Hidden")->Object().ActiveSelf());
}

}  // namespace
}  // namespace engine
