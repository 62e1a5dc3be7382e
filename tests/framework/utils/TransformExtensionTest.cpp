/*
 * Builds small object trees in a test runtime and checks the helpers that list a transform's
 * children, clone a template under a parent and set how many cells of a grid are shown. Two small
 * components tell the trees apart: one sits on some children and carries a number, the other sits
 * on every child. Expectations compare names, component pointers or strings of on/off flags in
 * sibling order, so a wrong order fails as well as a wrong set. Each test makes its own runtime,
 * so no objects carry over from one test to the next.
 */
#include "framework/utils/TransformExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

// Carries one number, so a test can tell a real copy from a freshly made component, which would
// hold 0.
class Cell final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Cell>& t) {
        t.Name("Tests.Utils.Cell").Base<engine::Component>();
        // The clone tests expect this described field to arrive on the copy with its value.
        t.Field("m_value", &Cell::m_value);
    }
    int m_value = 0;
};

// Has no data. It goes on every child, so its list keeps the child that the other component's list
// leaves out.
class Tag final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Tag>& t) { t.Name("Tests.Utils.Tag").Base<engine::Component>(); }
};

// Turns pointers into names, so a failed comparison prints something readable. Each entry is
// dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<engine::Transform*>& list) {
    std::vector<std::string> out;
    for (engine::Transform* t : list) out.push_back(t->Object().Name());
    return out;
}

/// "own" flags of the direct children, '1' for on and '0' for off.
std::string Flags(const engine::Transform& parent) {
    // Reads each child's own flag, not the state inherited from the parent: children on, off, on
    // give "101" even under an inactive parent.
    std::string out;
    for (engine::Transform* t : parent.Children()) out += t->Object().ActiveSelf() ? '1' : '0';
    return out;
}

TEST(TransformExtension, ChildListsAllAndActiveInSiblingOrder) {
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("parent");
    for (const char* name : {"a", "b", "c", "d"}) rt.Create(name, &parent->GetTransform());
    // Indexes start at 0, so this switches off "b": the full list keeps it and the active list
    // drops it.
    parent->GetTransform().GetChild(1)->Object().SetActive(false);
    parent->SetActive(false);  // the parent's own state does not matter

    EXPECT_EQ(Names(TransformExtension::GetAllChildrenList(parent->GetTransform())),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    // With the parent off, no child is active in the hierarchy, so getting a, c and d shows that
    // only the child's own flag is tested.
    EXPECT_EQ(Names(TransformExtension::GetActiveChildren(parent->GetTransform())),
              (std::vector<std::string>{"a", "c", "d"}));
}

TEST(TransformExtension, ComponentListsSkipChildrenWithoutOne) {
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("parent");
    std::vector<Cell*> cells;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* child = rt.Create("child" + std::to_string(i), &parent->GetTransform());
        // Child 2 gets no Cell, so cells holds those of children 0, 1 and 3, in sibling order.
        if (i != 2) cells.push_back(child->AddComponent<Cell>());
        child->AddComponent<Tag>();
    }
    // Switches off child 0 through its component. The active list must then be cells[1] and
    // cells[2], from children 1 and 3.
    cells[0]->Object().SetActive(false);
    EXPECT_EQ(TransformExtension::GetAllChildrenList<Cell>(parent->GetTransform()), cells);
    EXPECT_EQ(TransformExtension::GetActiveChildren<Cell>(parent->GetTransform()),
              (std::vector<Cell*>{cells[1], cells[2]}));
    // Child 2 has a Tag and child 0 is merely off, so all four count here.
    EXPECT_EQ(TransformExtension::GetAllChildrenList<Tag>(parent->GetTransform()).size(), 4u);
}

TEST(TransformExtension, AddChildClonesTheTemplateWithItsLocalPlacementAsLastChild) {
    engine::TestRuntime rt;
    engine::SceneObject* elsewhere = rt.Create("elsewhere");
    // The old parent is scaled and shifted so that local and world placement differ: local (1, 2,
    // 3) times 3 plus 50 on x is (53, 6, 9) in the world. A clone that kept the world placement
    // would fail the position check.
    elsewhere->GetTransform().SetLocalScale(engine::Vec3(3.0f));
    elsewhere->GetTransform().SetLocalPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    engine::SceneObject* cellTemplate = rt.Create("cell", &elsewhere->GetTransform());
    cellTemplate->GetTransform().SetLocalPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    cellTemplate->GetTransform().SetLocalScale(engine::Vec3(0.5f, 2.0f, 1.0f));
    cellTemplate->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 90.0f, 0.0f));
    cellTemplate->AddComponent<Cell>()->m_value = 7;
    // The template is off while the clone is expected to be on, so AddChild must switch the copy
    // on itself.
    cellTemplate->SetActive(false);

    engine::SceneObject* parent = rt.Create("parent");
    // With one child already there, the clone has to land at index 1, which tells last place from
    // first place.
    rt.Create("first", &parent->GetTransform());
    engine::SceneObject* clone = TransformExtension::AddChild(parent->GetTransform(), cellTemplate);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(parent->GetTransform().GetChild(1), &clone->GetTransform());
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_EQ(clone->GetTransform().LocalPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(clone->GetTransform().LocalScale(), engine::Vec3(0.5f, 2.0f, 1.0f));
    EXPECT_NEAR(clone->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    ASSERT_NE(clone->GetComponent<Cell>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Cell>()->m_value, 7);
}

TEST(TransformExtension, AddChildOfAComponentReturnsTheClonesMatchingComponent) {
    engine::TestRuntime rt;
    engine::SceneObject* source = rt.Create("source");
    source->AddComponent<Cell>()->m_value = 1;
    // Two components of one type sit on the source. Returning the first one found on the clone
    // would give 1, while the match for second gives 2.
    Cell* second = source->AddComponent<Cell>();
    second->m_value = 2;
    engine::SceneObject* parent = rt.Create("parent");
    Cell* copy = TransformExtension::AddChild<Cell>(parent->GetTransform(), second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->m_value, 2);
    EXPECT_EQ(&copy->Object().GetTransform(), parent->GetTransform().GetChild(0));
}

TEST(TransformExtension, AddChildOfAnAbsentOrDestroyedTemplateAddsNothing) {
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("parent");
    EXPECT_EQ(TransformExtension::AddChild(parent->GetTransform(), nullptr), nullptr);
    EXPECT_EQ(TransformExtension::AddChild<Cell>(parent->GetTransform(), nullptr), nullptr);
    engine::SceneObject* gone = rt.Create("gone");
    Cell* goneCell = gone->AddComponent<Cell>();
    // No frame is stepped after this, so the calls below meet a template that is destroyed but
    // still awaits its release at the end of the frame.
    rt.World().Destroy(gone);
    EXPECT_EQ(TransformExtension::AddChild(parent->GetTransform(), gone), nullptr);
    EXPECT_EQ(TransformExtension::AddChild<Cell>(parent->GetTransform(), goneCell), nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
}

// One starting grid, the requested count and the expected result. The flags string needs at least
// one character per starting child, because the test indexes it.
struct CountCase {
    const char* name;
    int children;      // before the call; child 0 is the template
    const char* flags; // own flags before the call, one per child
    // The template is not counted, and the value may be negative.
    int cells;
    const char* after; // own flags after the call
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SetChildrenCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SetChildrenCount, ShowsCellsOneToCountAndHidesTheRest) {
    const CountCase& c = GetParam();
    engine::TestRuntime rt;
    engine::SceneObject* grid = rt.Create("grid");
    for (int i = 0; i < c.children; ++i) {
        engine::SceneObject* child = rt.Create("cell" + std::to_string(i), &grid->GetTransform());
        // Each child stores its index, so a copy of any child but the template would show a value
        // other than 0.
        child->AddComponent<Cell>()->m_value = i;
        child->SetActive(c.flags[i] == '1');
    }
    TransformExtension::SetChildrenCount(grid->GetTransform(), c.cells);
    // Comparing the whole string checks the child count too. Six shown children and a count of 2
    // give "011000": the template is off, two cells are on, and the last three are hidden but
    // still there.
    EXPECT_EQ(Flags(grid->GetTransform()), c.after);
    // New cells are copies of the template child.
    for (std::size_t i = static_cast<std::size_t>(c.children); i < grid->GetTransform().ChildCount(); ++i) {
        // Reached only for children added by the call: from 3 children to 5 cells these are
        // indexes 3, 4 and 5.
        const engine::SceneObject& added = grid->GetTransform().GetChild(i)->Object();
        EXPECT_EQ(added.Name(), "cell0");
        ASSERT_NE(added.GetComponent<Cell>(), nullptr);
        EXPECT_EQ(added.GetComponent<Cell>()->m_value, 0);
    }
}

// In each row the template's flag ends as 0, and the result has as many flags as the larger of the
// starting children and the count plus one. Three children and 5 cells give 6 flags; six children
// and 2 cells stay at 6.
INSTANTIATE_TEST_SUITE_P(
    Counts, SetChildrenCount,
    ::testing::Values(CountCase{"ZeroHidesEverythingWithTheTemplate", 3, "111", 0, "000"},
                      CountCase{"GrowsByClonesOfTheTemplate", 3, "111", 5, "011111"},
                      CountCase{"ShrinksByHidingWithoutDestroying", 6, "111111", 2, "011000"},
                      CountCase{"ExactCountShowsAll", 4, "0000", 3, "0111"},
                      CountCase{"HiddenTemplateStaysHidden", 2, "01", 1, "01"},
                      CountCase{"FromNothingShown", 1, "1", 2, "011"},
                      CountCase{"NegativeIsZero", 3, "111", -4, "000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformExtension, SetChildrenCountWithoutChildrenDoesNothing) {
    engine::TestRuntime rt;
    engine::SceneObject* grid = rt.Create("grid");
    // There is no child 0 to copy, so a request for four cells leaves the grid empty.
    TransformExtension::SetChildrenCount(grid->GetTransform(), 4);
    EXPECT_EQ(grid->GetTransform().ChildCount(), 0u);
}

TEST(TransformExtension, SetChildrenCountNegativeIsLogged) {
    engine::TestRuntime rt;
    engine::SceneObject* grid = rt.Create("grid");
    rt.Create("template", &grid->GetTransform());
    TransformExtension::SetChildrenCount(grid->GetTransform(), -1);
    // The message must show the count as it was passed, not the zero it is treated as, along with
    // the name of the grid.
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "SetChildrenCount(-1) on 'grid'"));
}

}  // namespace
}  // namespace FrameworkTests
