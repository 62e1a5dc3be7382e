/*
 * Checks how template files are loaded and turned into live object trees, covering placement,
 * references inside the tree, injection, nesting and the reporting of bad content. A template is
 * loaded once through the catalogue and can then be instantiated many times, with or without a
 * container. Problems arise at two stages: those found on loading stay with the asset, while those
 * found on building a copy go to the caller's list. Tests for faulty content write a small file
 * into a temporary folder and index it in addition to the fixtures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine::assets_test {
namespace {

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        ASSERT_TRUE(catalogue.Index(Fixtures("catalogue")));
    }

    // The key must name a template that is already indexed, because both the lookup and the cast
    // are dereferenced. ASSERT_NE cannot be used here: it returns without a value, and this
    // function returns a reference.
    TemplateAsset& Load(const std::string& key) {
        auto* t = dynamic_cast<TemplateAsset*>(catalogue.LoadNow(*catalogue.Find(key)));
        EXPECT_NE(t, nullptr) << key;
        return *t;
    }

    TestRuntime rt;
    AssetCatalogue& catalogue = rt.Rt().Get<AssetCatalogue>();
};

// The tolerance is applied to each axis, leaving room for float rounding in positions, angles and
// scales.
void ExpectVec(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Templates, BuildsTheTreeWithPlacementFlagsAndLocalReferences) {
    TemplateAsset& panel = Load("Templates/Panel");
    EXPECT_TRUE(panel.Problems().empty());
    SceneObject* parent = rt.Create("Parent");
    SceneObject* root = Instantiate(panel, &parent->GetTransform());
    ASSERT_NE(root, nullptr);
    // The copy hangs directly under the given parent, and the placement checked below is local to
    // it.
    EXPECT_EQ(root->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(root->Name(), "Panel");
    // The layer is compared through the world's own name lookup, so the test does not depend on
    // which index "UI" has.
    EXPECT_EQ(root->Layer(), rt.World().LayerFromName("UI"));
    EXPECT_EQ(root->Tag(), "Player");
    ExpectVec(root->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectVec(root->GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectVec(root->GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_TRUE(root->ActiveInHierarchy());

    ASSERT_EQ(root->GetTransform().ChildCount(), 2u);
    SceneObject& background = root->GetTransform().GetChild(0)->Object();
    SceneObject& button = root->GetTransform().GetChild(1)->Object();
    EXPECT_EQ(background.Name(), "Background");
    // The inactive child does not affect its parent, which was found active in the hierarchy
    // above.
    EXPECT_FALSE(background.ActiveSelf());
    EXPECT_EQ(background.Layer(), 4);

    auto* rootWidget = root->GetComponent<Widget>();
    auto* buttonWidget = button.GetComponent<Widget>();
    ASSERT_NE(rootWidget, nullptr);
    ASSERT_NE(buttonWidget, nullptr);
    EXPECT_FLOAT_EQ(rootWidget->m_speed, 0.5f);
    EXPECT_EQ(rootWidget->m_target.Get(), &background);       // object reference
    EXPECT_EQ(rootWidget->m_peer.Get(), buttonWidget);        // a component defined later in the file
    EXPECT_EQ(buttonWidget->m_peer.Get(), rootWidget);        // and back
    EXPECT_EQ(buttonWidget->m_target.Get(), root);
    EXPECT_TRUE(rootWidget->Enabled());
    // The enabled state is kept per component: the button's widget is off while the root's, of the
    // same class, is on.
    EXPECT_FALSE(buttonWidget->Enabled());
    ASSERT_NE(rootWidget->m_config.Get(), nullptr);           // an asset reference inside a template
    EXPECT_EQ(rootWidget->m_config.Get()->m_title, "fast");
}

TEST_F(Templates, EachInstantiationIsAnIndependentCopy) {
    TemplateAsset& panel = Load("Templates/Panel");
    SceneObject* a = Instantiate(panel, nullptr);
    SceneObject* b = Instantiate(panel, nullptr);
    ASSERT_NE(a, b);
    auto* wa = a->GetComponent<Widget>();
    auto* wb = b->GetComponent<Widget>();
    // The local reference of each copy must point into that copy's own tree. A reference left
    // pointing at shared objects would fail one of these two checks.
    EXPECT_TRUE(wa->m_target.Get()->GetTransform().IsChildOf(a->GetTransform()));
    EXPECT_TRUE(wb->m_target.Get()->GetTransform().IsChildOf(b->GetTransform()));
    EXPECT_NE(wa->m_peer.Get(), wb->m_peer.Get());
    // Changes one copy to show that neither the other copy nor, in the last check, the template
    // behind them takes on the 9.0.
    wa->m_speed = 9.0f;
    EXPECT_FLOAT_EQ(wb->m_speed, 0.5f);
    Destroy(a);
    // Gives the destruction of the first copy a frame to run before the second copy's reference is
    // examined.
    rt.Step();
    EXPECT_NE(wb->m_peer.Get(), nullptr);
    // A third copy, made after the change and the destruction, still starts from the file's 0.5.
    EXPECT_FLOAT_EQ(Instantiate(panel, nullptr)->GetComponent<Widget>()->m_speed, 0.5f);
}

TEST_F(Templates, TheContainerInjectsTheWholeTreeBeforeAnythingWakes) {
    TemplateAsset& tmpl = Load("1a1e0000000000000000000000000009");
    Service service;
    Container container;
    container.Bind<Service>().FromInstance(&service);
    // Passing the container is what turns injection on. It happens between building the tree and
    // waking it, which is why the component already saw its service when it awoke.
    SceneObject* root = Instantiate(tmpl, nullptr, &container);
    auto* top = root->GetComponent<NeedsService>();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->m_awoken);
    EXPECT_TRUE(top->m_sawServiceInAwake);
    // The inactive child is injected too, though it has not woken.
    auto* sleeper = root->GetTransform().GetChild(0)->Object().GetComponent<NeedsService>();
    ASSERT_NE(sleeper, nullptr);
    // Injection goes by the tree and waking by the active state. An object that is activated later
    // therefore already has its dependencies.
    EXPECT_FALSE(sleeper->m_awoken);
    EXPECT_EQ(sleeper->m_service, &service);
}

TEST_F(Templates, WithoutAContainerNothingIsInjected) {
    SceneObject* root = Instantiate(Load("1a1e0000000000000000000000000009"), nullptr);
    auto* top = root->GetComponent<NeedsService>();
    EXPECT_TRUE(top->m_awoken);
    // Waking does not depend on injection: the component still wakes and merely finds no service.
    EXPECT_FALSE(top->m_sawServiceInAwake);
}

TEST_F(Templates, AnInactiveRootBuildsButDoesNotWake) {
    TempContent folder;
    folder.Write("Off.template.json", R"({"guid": "0ff00000000000000000000000000001", "name": "Off",
        "type": "template", "root": {"name": "Off", "active": false,
        "components": [{"class": "Tests.Assets.NeedsService"}]}})");
    // Indexing a second folder makes the new GUID loadable through the same catalogue.
    ASSERT_TRUE(catalogue.Index(folder.Path()));
    SceneObject* root = Instantiate(Load("0ff00000000000000000000000000001"), nullptr);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(root->GetComponent<NeedsService>()->m_awoken);
    // Waking is put off, not skipped: it happens within this call, with no step needed before the
    // check.
    root->SetActive(true);
    EXPECT_TRUE(root->GetComponent<NeedsService>()->m_awoken);
}

TEST_F(Templates, ANestedTemplateIsPlacedWithItsOwnReferencesAndTheNodesOverrides) {
    TemplateAsset& outer = Load("00e40000000000000000000000000008");
    EXPECT_TRUE(outer.Problems().empty());
    SceneObject* root = Instantiate(outer, nullptr);
    ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
    // The nested template's root takes the place of the outer node itself; there is no wrapper
    // object between the two.
    SceneObject& inner = root->GetTransform().GetChild(0)->Object();
    EXPECT_EQ(inner.Name(), "InnerBox");
    ExpectVec(inner.GetTransform().LocalPosition(), {5, 0, 0});
    EXPECT_EQ(root->GetComponent<Widget>()->m_target.Get(), &inner);  // the outer file's id 2
    auto* innerWidget = inner.GetComponent<Widget>();
    ASSERT_NE(innerWidget, nullptr);
    EXPECT_EQ(innerWidget->m_target.Get(), &inner);  // the inner file's id 1
    // Speed, name and position are checked on the placed copy, after the outer node has had its
    // say, while the child "Lid" comes along from the inner template.
    EXPECT_FLOAT_EQ(innerWidget->m_speed, 3.0f);
    EXPECT_EQ(inner.GetTransform().GetChild(0)->Object().Name(), "Lid");
}

// A component that a nested template (or a model) made has no id in the outer file: it is reached through its
// object's id and its class.
TEST_F(Templates, AReferenceNamesAComponentByItsObjectsIdAndItsClass) {
    TemplateAsset& holder = Load("c0e40000000000000000000000000011");
    EXPECT_TRUE(holder.Problems().empty()) << holder.Problems().front();
    SceneObject* root = Instantiate(holder, nullptr);
    ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
    auto* inner = root->GetTransform().GetChild(0)->Object().GetComponent<Widget>();
    ASSERT_NE(inner, nullptr);
    // Both objects carry a Widget, so the address shows that the reference reached the nested one
    // and not the root's own.
    EXPECT_EQ(root->GetComponent<Widget>()->m_peer.Get(), inner);
}

TEST_F(Templates, ProblemsAreLoggedWithTheFileAndThePathAndBadPartsAreLeftOut) {
    TemplateAsset& faulty = Load("fa010000000000000000000000000010");
    // An unknown class is found on loading, before any copy is made, so it is the only entry on
    // the asset. The value errors show up below, when a copy is built.
    ASSERT_EQ(faulty.Problems().size(), 1u);
    EXPECT_NE(faulty.Problems()[0].find(
                  "Faulty.template.json: root.components[0]: unknown class 'Tests.Assets.Ghost'; the component is left out"),
              std::string::npos)
        << faulty.Problems()[0];
    std::vector<std::string> problems;
    // The last argument collects the problems of this one copy; the null before it means no
    // container.
    SceneObject* root = Instantiate(faulty, nullptr, nullptr, &problems);
    ASSERT_NE(root, nullptr);
    // The file lists two components and the unknown one is dropped. The messages below still say
    // components[1] for the survivor, because paths count positions in the file and not in the
    // built object.
    EXPECT_EQ(root->Components().size(), 1u);
    auto* w = root->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    // Each field that could not be read keeps its default, and the object is built all the same.
    EXPECT_FLOAT_EQ(w->m_speed, 0.0f);
    EXPECT_EQ(w->m_target.Get(), nullptr);
    EXPECT_EQ(root->Layer(), 0);
    const char* expected[] = {
        "Faulty.template.json: root.layer: no layer is named 'NoSuchLayer'",
        "Faulty.template.json: root.components[1].fields.m_speed: ",
        "Faulty.template.json: root.components[1].fields.m_target: unresolved object reference",
    };
    // The sizes must match before the loop, which indexes both lists together. The entries are
    // also expected in this order: the node's layer first, then the component's fields.
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
        EXPECT_TRUE(rt.Log().Contains(problems[i]));
    }
}

struct BadNodeCase {
    const char* name;
    // Pasted as raw JSON after "root": in the file, so it must be a complete value.
    const char* root;     // the "root" member
    // Matched right after the file name, so each text starts with the path of the node at fault.
    const char* problem;  // expected in the asset's problems
};

class BadNodes : public Templates, public ::testing::WithParamInterface<BadNodeCase> {};

TEST_P(BadNodes, AreReportedAtLoadAndKeepDefaults) {
    TempContent folder;
    folder.Write("Bad.template.json", std::string(R"({"guid": "bad00000000000000000000000000001", "name": "Bad",
        "type": "template", "root": )") + GetParam().root + "}");
    ASSERT_TRUE(catalogue.Index(folder.Path()));
    TemplateAsset& bad = Load("bad00000000000000000000000000001");
    ASSERT_FALSE(bad.Problems().empty());
    // Only the first problem is compared, so a case may report more than one as long as the
    // expected one comes first.
    EXPECT_NE(bad.Problems()[0].find(std::string("Bad.template.json: ") + GetParam().problem), std::string::npos)
        << bad.Problems()[0];
    // A bad node does not make the template unusable: a copy can still be built from what remains.
    EXPECT_NE(Instantiate(bad, nullptr), nullptr);
}

// "Layer" uses 40, which is beyond the allowed 0 to 31. "NestedSelf" names the GUID that the test
// gives its own file, the shortest possible cycle. "NestedWithChildren" shows that the mere
// presence of the member is refused, even with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BadNodes,
    ::testing::Values(
        BadNodeCase{"Position", R"({"position": [1, 2]})", "root.position: expected [x, y, z]"},
        BadNodeCase{"Layer", R"({"layer": 40})", "root.layer: expected a layer name or an index 0..31"},
        BadNodeCase{"UnknownMember", R"({"colour": 1})", "root: unknown member 'colour'"},
        BadNodeCase{"DuplicateId", R"({"id": 1, "children": [{"id": 1}]})",
                    "root.children[0]: the id 1 is already used by root"},
        BadNodeCase{"ConfigClassAsComponent", R"({"components": [{"class": "Tests.Assets.SimpleConfig"}]})",
                    "root.components[0]: class 'Tests.Assets.SimpleConfig' is not a component class"},
        BadNodeCase{"ChildNotAnObject", R"({"children": [3]})", "root.children[0]: a node is a JSON object"},
        BadNodeCase{"MissingNestedTemplate", R"({"children": [{"template": "Templates/Nope"}]})",
                    "root.children[0].template: no asset has the key 'Templates/Nope'"},
        BadNodeCase{"NestedSelf", R"({"children": [{"template": "bad00000000000000000000000000001"}]})",
                    "root.children[0].template: the template 'bad00000000000000000000000000001' contains this one (a cycle)"},
        BadNodeCase{"NestedWithChildren", R"({"children": [{"template": "Templates/Box", "children": []}]})",
                    "root.children[0].children: a node that places another template has no children"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing root is the one fault here that fails the whole load: with no node there is nothing to
// build, so the error lands on the operation instead of in a list of problems.
TEST_F(Templates, ATemplateWithoutARootFailsToLoad) {
    TempContent folder;
    folder.Write("Rootless.template.json",
                 R"({"guid": "bad00000000000000000000000000002", "name": "Rootless", "type": "template"})");
    ASSERT_TRUE(catalogue.Index(folder.Path()));
    auto op = catalogue.LoadAsync<TemplateAsset>("bad00000000000000000000000000002");
    // The load is asynchronous, so the failure is read only after a step.
    rt.Step();
    ASSERT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("Rootless.template.json: 'root' must be an object node"), std::string::npos)
        << op->Error();
}

}  // namespace
}  // namespace engine::assets_test
