#include "modules/ui/UI3DObject.h"

#include <gtest/gtest.h>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using Modules::Core::Modules::Scripts::UI::IItemView;
using Modules::Core::Modules::Scripts::UI::UI3DObject;

/// A model of one box of `size` whose pivot sits at the box's bottom (its feet), like a figure's.
SceneObject* Model(engine::TestRuntime& rt, Vec3 size, const char* name = "Model") {
    SceneObject* root = rt.Create(name);
    SceneObject* mesh = rt.Create("Mesh", &root->GetTransform());
    mesh->GetTransform().SetLocalPosition(Vec3(0.0f, size.y * 0.5f, 0.0f));
    mesh->GetTransform().SetLocalScale(size);
    mesh->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
    mesh->AddComponent<engine::MeshRenderer>();
    return root;
}

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

class UI3DObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = rt.Create("Holder");
        o->GetTransform().SetPosition(Vec3(10.0f, 5.0f, 0.0f));
        holder = o->AddComponent<UI3DObject>();
        holder->SetBorderBounds(engine::Bounds(Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f)));
    }
    engine::Bounds ModelBox(engine::Transform& model) {
        return model.Object().GetComponentInChildren<engine::MeshRenderer>()->WorldBounds();
    }
    engine::TestRuntime rt;
    UI3DObject* holder = nullptr;
};

// A 2 x 4 x 1 model with its pivot at its feet, into a 1 x 1 x 1 box: a quarter of its size, centred on the
// box's centre; the template itself stays as it was, and the holder keeps only the copy.
TEST_F(UI3DObjectTest, AModelIsFittedIntoTheBorderAndCentredWhateverItsPivot) {
    SceneObject* templ = Model(rt, Vec3(2.0f, 4.0f, 1.0f), "Template");
    engine::Transform* shown = holder->Setup(templ, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(&shown->Object(), templ);
    EXPECT_EQ(shown->Parent(), &holder->GetTransform());
    EXPECT_EQ(holder->GetTransform().ChildCount(), 1u);
    ExpectNear(shown->LocalScale(), Vec3(0.25f), "scale");
    const engine::Bounds box = ModelBox(*shown);
    ExpectNear(box.center, Vec3(11.0f, 5.0f, 0.0f), "box centre on the border's centre");
    ExpectNear(box.Size(), Vec3(0.5f, 1.0f, 0.25f), "box size");
    ExpectNear(templ->GetTransform().Position(), Vec3(0.0f), "template untouched");
    EXPECT_EQ(templ->GetTransform().Parent(), nullptr);
    EXPECT_EQ(holder->TargetTransform(), shown);
}

TEST_F(UI3DObjectTest, WithoutCopyingTheObjectItselfMovesInAndASecondSetUpReplacesIt) {
    SceneObject* first = Model(rt, Vec3(1.0f), "First");
    engine::Transform* shown = holder->Setup(first, false);
    EXPECT_EQ(shown, &first->GetTransform());
    EXPECT_EQ(first->GetTransform().Parent(), &holder->GetTransform());

    engine::Handle<SceneObject> firstHandle = first;
    SceneObject* second = Model(rt, Vec3(2.0f), "Second");
    shown = holder->Setup(second, false);
    EXPECT_EQ(shown, &second->GetTransform());
    EXPECT_FALSE(firstHandle.Get()) << "the first model was removed";
    rt.Step();
    ASSERT_EQ(holder->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(holder->GetTransform().GetChild(0), &second->GetTransform());

    // Released: the view is cleared, and a missing template leaves nothing (the old model reads null).
    holder->ClearModel();
    EXPECT_EQ(holder->TargetTransform(), nullptr);
    EXPECT_EQ(holder->Setup(static_cast<SceneObject*>(nullptr), true), nullptr);
    rt.Step();
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);
}

struct View final : IItemView {
    float MultipleScale() const override { return 2.0f; }
    bool NeedOverrideRotation() const override { return true; }
    Vec3 OverrideRotation() const override { return Vec3(0.0f, 90.0f, 0.0f); }
};

// The view doubles the fitted scale; the centring uses the fitted scale alone, so the doubled box leaves the
// border's centre (its pivot is not at its centre).
TEST_F(UI3DObjectTest, AnInstanceTakesTheViewsScaleAndRotation) {
    SceneObject* target = Model(rt, Vec3(1.0f, 2.0f, 1.0f), "Item");
    target->GetTransform().SetLocalScale(Vec3(3.0f));
    View view;
    engine::Transform* shown = holder->SetupInstance(target, &view);
    ASSERT_EQ(shown, &target->GetTransform());
    ExpectNear(shown->LocalScale(), Vec3(1.0f), "fitted 0.5, doubled");
    ExpectNear(shown->LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f), "rotation override");
    const engine::Bounds box = ModelBox(*shown);
    EXPECT_GT(std::abs(box.center.y - 5.0f), 0.1f);
}

// A holder inside a panel that pops in from scale 0 is set up while it is squashed to nothing: the model is
// fitted in the holder's own space, so once the panel has grown it sits in the border as it would have.
TEST_F(UI3DObjectTest, AModelSetUpWhileAParentIsScaledToZeroFitsOnceItGrows) {
    SceneObject* popIn = rt.Create("PopIn");
    popIn->GetTransform().SetPosition(Vec3(10.0f, 5.0f, 0.0f));
    holder->GetTransform().SetParent(&popIn->GetTransform(), false);
    holder->GetTransform().SetLocalPosition(Vec3(0.0f));
    popIn->GetTransform().SetLocalScale(Vec3(0.0f));

    engine::Transform* shown = holder->SetupInstance(Model(rt, Vec3(2.0f, 4.0f, 1.0f), "Item"), nullptr);
    ASSERT_NE(shown, nullptr);
    ExpectNear(shown->LocalScale(), Vec3(0.25f), "scale");
    ExpectNear(shown->LocalPosition(), Vec3(1.0f, -0.5f, 0.0f), "the box's centre on the border's centre");

    popIn->GetTransform().SetLocalScale(Vec3(1.0f));
    const engine::Bounds box = ModelBox(*shown);
    ExpectNear(box.center, Vec3(11.0f, 5.0f, 0.0f), "box centre once grown");
    ExpectNear(box.Size(), Vec3(0.5f, 1.0f, 0.25f), "box size once grown");
}

// A widget sets its model up while it is still switched off (laid out before it shows): the model is kept and
// fitted as it will show; a part switched off inside it does not count.
TEST_F(UI3DObjectTest, AModelSetUpInASwitchedOffHolderIsKeptAndFittedWithoutItsHiddenParts) {
    holder->Object().SetActive(false);
    SceneObject* item = Model(rt, Vec3(2.0f, 4.0f, 1.0f), "Item");
    SceneObject* hidden = Model(rt, Vec3(40.0f), "Hidden");
    hidden->GetTransform().SetParent(&item->GetTransform(), false);
    hidden->SetActive(false);
    engine::Transform* shown = holder->SetupInstance(item, nullptr);
    ASSERT_NE(shown, nullptr) << "the model was removed as empty";
    ExpectNear(shown->LocalScale(), Vec3(0.25f), "scale");
    holder->Object().SetActive(true);
    const engine::Bounds box = ModelBox(*shown);
    ExpectNear(box.center, Vec3(11.0f, 5.0f, 0.0f), "box centre once shown");
}

TEST_F(UI3DObjectTest, AModelWithoutAVisibleMeshIsRemoved) {
    rt.ExpectError("Not found any renderer on Empty - so just remove it");
    SceneObject* empty = rt.Create("Empty");
    engine::Handle<SceneObject> handle = empty;
    EXPECT_EQ(holder->SetupInstance(empty, nullptr), nullptr);
    EXPECT_TRUE(rt.Log().Contains("Not found any renderer on Empty - so just remove it"));
    EXPECT_FALSE(handle.Get());

    SceneObject* alsoEmpty = rt.Create("AlsoEmpty");
    EXPECT_EQ(holder->Setup(alsoEmpty, true), nullptr);
    EXPECT_FALSE(rt.Log().Contains("Not found any renderer on AlsoEmpty")) << "Setup logs nothing";
    EXPECT_TRUE(alsoEmpty->IsAlive()) << "the template stays";
}

}  // namespace
