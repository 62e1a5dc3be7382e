/*
 * Covers how analytics events collect parameters and turn into text, which consent states count as
 * enabled, and what the dummy sink does with the events it gets. An event refers to a parameter
 * dictionary that its copies share, and the dictionary keeps insertion order, which fixes the text
 * output. The sink accepts an event either as a name with optional parameters or as an event
 * object, and drops both. Only consent changes leave a trace, in the runtime's log.
 */
#include "framework/analytics/AnalyticsEvent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/analytics/AnalyticsStatus.h"
#include "framework/analytics/AnalyticsStatusExtension.h"
#include "framework/analytics/AnalyticsType.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/analytics/KorvoAnalitycsDummy.h"

namespace {

using Korvo::Core::Analytics::AnalyticsStatusExtension;
using Korvo::Core::Platform::Analytics::AnalyticsEvent;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::Core::Platform::Analytics::AnalyticsStatus;
using Korvo::Core::Platform::Analytics::AnalyticsType;
using Korvo::Core::Platform::Interfaces::IAnalytics;
using Modules::Core::Scripts::KorvoAnalitycsDummy;

// Despite its name, All leaves Facebook out: the two have no bit in common. Default is pinned to
// 18, binary 10010, so renumbering its flags fails here even if the combinations still agree with
// each other.
TEST(AnalyticsType, CombinedValuesAreTheirFlags) {
    EXPECT_EQ(AnalyticsType::UA, AnalyticsType::Firebase | AnalyticsType::Appsflyer);
    EXPECT_EQ(AnalyticsType::Default, AnalyticsType::AppMetrica | AnalyticsType::Amplitude);
    EXPECT_EQ(AnalyticsType::All, AnalyticsType::AppMetrica | AnalyticsType::Firebase | AnalyticsType::Appsflyer |
                                      AnalyticsType::Amplitude);
    EXPECT_EQ(AnalyticsType::All & AnalyticsType::Facebook, static_cast<AnalyticsType>(0));
    EXPECT_EQ(static_cast<int>(AnalyticsType::Default), 18);
}

// The name serves both as the suffix of the generated test and as the text printed on failure, so
// it must be unique and contain only characters valid in a test name.
struct TextCase {
    const char* name;
    AnalyticsEvent event;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class AnalyticsEventText : public ::testing::TestWithParam<TextCase> {};

// Values are quoted whatever their type, and an event without parameters still gets its empty
// parentheses.
TEST_P(AnalyticsEventText, ListsQuotedParametersInInsertionOrder) {
    EXPECT_EQ(GetParam().event.ToString(), GetParam().expected);
}

// The last case fixes the number formats: 1234.5 has no trailing zeros, a bool is written "True"
// with a capital, and 0.1f must come out as 0.1, not with the extra digits it shows when widened
// to double (0.10000000149...).
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventText,
    ::testing::Values(
        TextCase{"NoParameters", AnalyticsEvent("test_event"), "test_event ()"},
        TextCase{"OneParameter", AnalyticsEvent("offer_show_popup").AddParameter("popup_name", "revive_level"),
                 "offer_show_popup (\"popup_name\": \"revive_level\")"},
        TextCase{"TwoParameters",
                 AnalyticsEvent("game_get_item").AddParameter("item_id", "sword").AddParameter("qty", 2),
                 "game_get_item (\"item_id\": \"sword\", \"qty\": \"2\")"},
        TextCase{"NumbersAndBools",
                 AnalyticsEvent("game_complete_level")
                     .AddParameter("level_number", 12)
                     .AddParameter("coins", 1234.5)
                     .AddParameter("ratio", 0.1f)
                     .AddParameter("first", true),
                 "game_complete_level (\"level_number\": \"12\", \"coins\": \"1234.5\", \"ratio\": \"0.1\", "
                 "\"first\": \"True\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy is not a snapshot. The parameter is added to the original after the copy was made, and
// the copy sees it because both return the very same dictionary object. Code that needs two
// variants of an event must build two events.
TEST(AnalyticsEvent, CopiesShareOneParameterDictionary) {
    AnalyticsEvent event("game_start_level");
    const AnalyticsEvent copy = event;
    event.AddParameter("level_number", 3);
    ASSERT_EQ(copy.Parameters().Size(), 1u);
    EXPECT_EQ(copy.Parameters().Find("level_number")->ToString(), "3");
    EXPECT_EQ(&copy.Parameters(), &event.Parameters());
    EXPECT_EQ(copy.Name(), "game_start_level");
}

// The failed add must change nothing: the first value, 5, stays and no second entry appears.
// Replacing a value on purpose is what Set on the parameters is for.
TEST(AnalyticsEvent, AddingANameTwiceIsAProgrammingError) {
    AnalyticsEvent event("game_fail_level");
    event.AddParameter("coins", 5);
    EXPECT_THROW(event.AddParameter("coins", 6), std::invalid_argument);
    EXPECT_EQ(event.Parameters().Find("coins")->ToString(), "5");
    EXPECT_EQ(event.Parameters().Size(), 1u);
}

// Unlike Add, Set accepts a name that exists. Here "a" goes from 1 to 2 and keeps its first place,
// while "c" is not there yet and is appended after "b".
TEST(AnalyticsParameters, SetReplacesInPlaceAndKeepsTheOrder) {
    AnalyticsParameters parameters;
    parameters.Add("a", 1);
    parameters.Add("b", "x");
    parameters.Set("a", 2);
    parameters.Set("c", 3.5);
    std::string order;
    for (const auto& [name, value] : parameters) order += name + "=" + value.ToString() + ";";
    EXPECT_EQ(order, "a=2;b=x;c=3.5;");
    EXPECT_FALSE(parameters.Contains("d"));
}

// Awaiting counts as enabled, so only an explicit Disabled turns analytics off.
TEST(AnalyticsStatusExtension, IsEnabledUnlessDisabled) {
    struct Case {
        AnalyticsStatus status;
        bool enabled;
    };
    const Case cases[] = {{AnalyticsStatus::Enabled, true}, {AnalyticsStatus::Disabled, false},
                          {AnalyticsStatus::Awaiting, true}};
    for (const Case& c : cases) {
        // Names the status in a failure message, since all passes of the loop share one
        // expectation.
        SCOPED_TRACE(Korvo::Core::Platform::Analytics::ToString(c.status));
        EXPECT_EQ(AnalyticsStatusExtension::IsEnabled(c.status), c.enabled);
    }
    // Pins the number as well, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(AnalyticsStatus::Awaiting), 2);
}

// The filler counts its calls to prove that the sink never runs it, although the sink does keep it
// in the list. The events go in by all three routes: with a parameter pointer, with a null one
// plus explicit flags, and as an event object. None may change the caller's parameters or write to
// the log.
TEST(KorvoAnalitycsDummy, DropsEventsAndKeepsItsFillers) {
    engine::TestRuntime rt;
    KorvoAnalitycsDummy sink;
    IAnalytics& analytics = sink;
    int fillerCalls = 0;
    // ParametersFiller must hand out the stored list by reference; with a copy, this filler would
    // be lost and the size check below would fail.
    analytics.ParametersFiller().push_back([&](AnalyticsParameters p) {
        ++fillerCalls;
        p.Set("level_number", 1);
        return p;
    });

    AnalyticsParameters parameters;
    parameters.Add("popup_name", "lose");
    analytics.CustomEvent("offer_skip_popup", &parameters);
    analytics.CustomEvent("test_event", nullptr, AnalyticsType::All, true);
    analytics.CustomEvent(AnalyticsEvent("game_exit_level").AddParameter("coins", 10));

    EXPECT_EQ(fillerCalls, 0);
    EXPECT_EQ(analytics.ParametersFiller().size(), 1u);
    EXPECT_EQ(parameters.Size(), 1u);
    EXPECT_TRUE(rt.Log().Entries().empty());
}

TEST(KorvoAnalitycsDummy, LogsTheConsentChange) {
    // The sink is not handed the runtime, yet its lines arrive in this runtime's log, so it is
    // created before the sink is used.
    engine::TestRuntime rt;
    KorvoAnalitycsDummy sink;
    sink.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    sink.OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    // The line shows both the raw status and the flag derived from it, which is how Awaiting comes
    // to be logged with IsEnabled=True.
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Info,
                                  "Modules.Core.Scripts.KorvoAnalitycsDummy. OnShareAnalyticsDataValueSet: Disabled "
                                  "(IsEnabled=False)"));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Info,
                                  "Modules.Core.Scripts.KorvoAnalitycsDummy. OnShareAnalyticsDataValueSet: Awaiting "
                                  "(IsEnabled=True)"));
}

// The class is bound under its interfaces, so the lookup goes through the contract, and the cast
// then confirms which implementation is behind it.
TEST(KorvoAnalitycsDummy, BindsAsTheAnalyticsContract) {
    engine::Container container;
    container.BindInterfacesTo<KorvoAnalitycsDummy>().AsSingle();
    IAnalytics* analytics = container.Resolve<IAnalytics>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_NE(dynamic_cast<KorvoAnalitycsDummy*>(analytics), nullptr);
}

}  // namespace
