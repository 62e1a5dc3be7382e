// The debug console's entries: what a class's description declares becomes options and actions, values are
// converted or refused, pinned categories come first, and change notices reach the listeners.
#include "engine/platform/DebugConsole.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"

namespace {

using engine::ConsoleEntryKind;
using engine::ConsoleValue;
using engine::DebugConsole;

// The values run 0, 1, 2 and the console reads and writes them as numbers, so the names given in
// Describe must keep this order.
enum class Shade { Red, Green, Blue };

// A sample container whose starting values are part of the tests: a refused write is recognised by
// reading back 3, 1.5 or "count 3".
class Options {
public:
    bool Flag() const { return m_flag; }
    void SetFlag(bool on) { m_flag = on; }
    int Count() const { return m_count; }
    void SetCount(int value) { m_count = value; }
    double Amount() const { return m_amount; }
    void SetAmount(double value) { m_amount = value; }
    std::string Label() const { return m_label; }
    void SetLabel(std::string value) { m_label = std::move(value); }
    Shade Colour() const { return m_shade; }
    void SetColour(Shade value) { m_shade = value; }
    // Computed from the count on each read, so it has no stored text that a write could change.
    std::string Summary() const { return "count " + std::to_string(m_count); }
    // Clears the count only; the counter beside it shows that one Invoke ran the action exactly
    // once.
    void Reset() {
        m_count = 0;
        ++resets;
    }

    int resets = 0;

    // The order of these declarations is checked: the tests index the entries by position and
    // expect unpinned rows to appear in this order.
    static void Describe(engine::TypeBuilder<Options>& t) {
        t.Name("Engine.Tests.Console.Options");
        t.Option("Flag", &Options::Flag, &Options::SetFlag).Category("Switches");
        t.Option("Count", &Options::Count, &Options::SetCount).Category("Numbers");
        t.Option("Amount", &Options::Amount, &Options::SetAmount).Category("Numbers");
        // Declared without a category, which reads back as an empty string.
        t.Option("Label", &Options::Label, &Options::SetLabel);
        // The names are matched to the enum by position, so a new Shade needs a name at the same
        // place.
        t.Option("Colour", &Options::Colour, &Options::SetColour).EnumNames({"Red", "Green", "Blue"});
        // With a getter and no setter the entry becomes read-only, and SetValue on it returns
        // false.
        t.Option("Summary", &Options::Summary).Category("Numbers");
        t.Action("Reset", &Options::Reset).Category("Switches");
    }

private:
    bool m_flag = false;
    int m_count = 3;
    double m_amount = 1.5;
    std::string m_label = "plain";
    Shade m_shade = Shade::Green;
};

// Members initialise from the top down: console refers into rt, so rt has to come first. The
// console is given the address of options, so a rig must not be copied or moved.
struct ConsoleRig {
    engine::TestRuntime rt;
    DebugConsole& console = rt.Rt().Get<DebugConsole>();
    Options options;
    ConsoleRig() { console.AddOptionContainer(&options); }
};

TEST(DebugConsoleEntries, TheDescriptionDeclaresEachOptionWithItsKindCategoryAndAccess) {
    const auto& entries = engine::TypeOf<Options>().ConsoleEntries();
    // Stops the test here on a wrong count, before the fixed indexes below could run past the end.
    ASSERT_EQ(entries.size(), 7u);
    const std::vector<ConsoleEntryKind> kinds{ConsoleEntryKind::Bool, ConsoleEntryKind::Int,  ConsoleEntryKind::Double,
                                              ConsoleEntryKind::Text, ConsoleEntryKind::Enum, ConsoleEntryKind::Text,
                                              ConsoleEntryKind::Action};
    // The kind follows from the getter's type: the enum gets a kind of its own, apart from Int,
    // and the read-only Summary is Text like Label.
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].Kind(), kinds[i]) << entries[i].Name();
    EXPECT_EQ(entries[1].Category(), "Numbers");
    EXPECT_EQ(entries[3].Category(), "") << "no category";
    EXPECT_TRUE(entries[5].IsReadOnly());
    EXPECT_FALSE(entries[0].IsReadOnly());
    EXPECT_EQ(entries[4].EnumNames().size(), 3u);
}

struct WriteCase {
    const char* name;
    const char* entry;
    ConsoleValue written;
    bool accepted;
    // For an accepted write this is the converted value, for a refused one the value Options
    // starts with.
    ConsoleValue readBack;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class DebugConsoleWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DebugConsoleWrites, ConvertOrRefuseAndLeaveTheOldValue) {
    const WriteCase& c = GetParam();
    // A fresh rig for each case, so that no earlier write can show up in the value read back.
    ConsoleRig rig;
    EXPECT_EQ(rig.console.SetValue(c.entry, c.written), c.accepted);
    ConsoleValue now;
    ASSERT_TRUE(rig.console.GetValue(c.entry, now));
    EXPECT_EQ(now, c.readBack);
}

// The conversions at their edges: " 42 " is read despite its spaces, 6.6 rounds to 7 where
// truncation would give 6, and 1e12 is refused because a 32-bit int ends near 2.1e9. The text
// "nan" is refused too, though many parsers accept it as a number. Colour reads back as the number
// 2, not as "Blue".
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugConsoleWrites,
    ::testing::Values(WriteCase{"BoolFromBool", "Flag", ConsoleValue(true), true, ConsoleValue(true)},
                      WriteCase{"BoolFromText", "Flag", ConsoleValue(std::string("true")), true, ConsoleValue(true)},
                      WriteCase{"IntFromText", "Count", ConsoleValue(std::string(" 42 ")), true, ConsoleValue(42LL)},
                      WriteCase{"IntFromDoubleRounds", "Count", ConsoleValue(6.6), true, ConsoleValue(7LL)},
                      WriteCase{"IntRefusesWords", "Count", ConsoleValue(std::string("lots")), false, ConsoleValue(3LL)},
                      WriteCase{"IntRefusesOutOfRange", "Count", ConsoleValue(1e12), false, ConsoleValue(3LL)},
                      WriteCase{"DoubleFromInt", "Amount", ConsoleValue(5LL), true, ConsoleValue(5.0)},
                      WriteCase{"DoubleRefusesNan", "Amount", ConsoleValue(std::string("nan")), false, ConsoleValue(1.5)},
                      WriteCase{"TextFromNumber", "Label", ConsoleValue(12LL), true, ConsoleValue(std::string("12"))},
                      WriteCase{"EnumByNumber", "Colour", ConsoleValue(2LL), true, ConsoleValue(2LL)},
                      WriteCase{"ReadOnlyRefuses", "Summary", ConsoleValue(std::string("x")), false,
                                ConsoleValue(std::string("count 3"))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugConsole, ActionsRunByNameAndARemovedContainerLeavesNoRows) {
    ConsoleRig rig;
    EXPECT_TRUE(rig.console.Invoke("Reset"));
    EXPECT_EQ(rig.options.resets, 1);
    EXPECT_EQ(rig.options.Count(), 0);
    EXPECT_FALSE(rig.console.Invoke("Count")) << "an option is not an action";
    // Containers are removed by the same pointer they were added with; afterwards the name Reset
    // no longer finds anything to run.
    rig.console.RemoveOptionContainer(&rig.options);
    EXPECT_TRUE(rig.console.Entries().empty());
    EXPECT_FALSE(rig.console.Invoke("Reset"));
}

TEST(DebugConsole, PinnedCategoriesComeFirstAndTheRestKeepTheirOrder) {
    ConsoleRig rig;
    rig.console.AddOptionContainer(&rig.options, std::vector<engine::DebugOption>{{"Tools", "TestCrash", [] {}}});
    // The Numbers rows went with the replaced page, so this pin has nothing to move and adds no
    // row.
    rig.console.PinCategory("Numbers", -1);
    std::vector<std::string> names;
    for (const auto& entry : rig.console.Entries()) names.push_back(entry.Name());
    // The hand-made page replaced the object's page of the same owner.
    EXPECT_EQ(names, (std::vector<std::string>{"TestCrash"}));

    ConsoleRig second;
    // The rig's constructor has already added the container, so a pin must also take effect on
    // rows that are present.
    second.console.PinCategory("Numbers", -1);
    names.clear();
    for (const auto& entry : second.console.Entries()) names.push_back(entry.Name());
    // The three Numbers rows move to the front in their declared order. The rest are not grouped:
    // Flag and Reset are both in Switches, yet Label and Colour stay between them.
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Amount", "Summary", "Flag", "Label", "Colour", "Reset"}));
}

TEST(DebugConsole, ChangeNoticesReachTheListenersUntilRemoved) {
    ConsoleRig rig;
    std::vector<std::string> heard;
    // A notice from another owner would be recorded with a leading "?", so the comparison below
    // checks the owner as well as the name.
    const int id = rig.console.AddChangedListener(
        [&](const void* owner, const std::string& name) { heard.push_back((owner == &rig.options ? "" : "?") + name); });
    rig.console.OnPropertyChanged(&rig.options, "Count");
    rig.console.RemoveChangedListener(id);
    rig.console.OnPropertyChanged(&rig.options, "Flag");
    EXPECT_EQ(heard, (std::vector<std::string>{"Count"}));
}

TEST(DebugConsole, OnlyAStartedConsoleOpens) {
    ConsoleRig rig;
    // Opening before the start is ignored without an error, and it is not remembered for later.
    rig.console.SetOpen(true);
    EXPECT_FALSE(rig.console.IsOpen());
    engine::DebugConsoleConfig off;
    // Init answers false for a default configuration and leaves the console unstarted; Start below
    // then works without a configuration.
    EXPECT_FALSE(rig.console.Init(&off));
    rig.console.Start();
    EXPECT_TRUE(rig.console.IsStarted()) << "the command line's ask wins over the switch";
    rig.console.SetOpen(true);
    EXPECT_TRUE(rig.console.IsOpen());
}

}  // namespace
