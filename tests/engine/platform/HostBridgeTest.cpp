// The host bridge: calls journalled with their answers, failures answered with defaults, and host messages
// delivered by object name on a later frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/scene/Component.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Records the payloads it receives in order, and lets a test run code in the middle of a delivery
// through onPing.
class HostReceiver : public Component {
public:
    static void Describe(TypeBuilder<HostReceiver>& t) {
        t.Name("Tests.HostReceiver").Base<Component>();
        // The string given here is the one a posted message names. It is matched as text, so
        // renaming the C++ method alone leaves the message working.
        HostMessageMethods::Add(t, "Ping", &HostReceiver::Ping);
    }
    void Ping(const std::string& payload) {
        // Stored before the callback runs, so got keeps the order of delivery even when onPing
        // posts a further message.
        got.push_back(payload);
        if (onPing) onPing(payload);
    }
    std::vector<std::string> got;
    // Empty unless a test sets it; Ping checks for that, since calling an empty std::function
    // throws.
    std::function<void(const std::string&)> onPing;
};

// Takes the message through its base's registration.
class DerivedReceiver final : public HostReceiver {
public:
    // No HostMessageMethods::Add here: Ping has to be found through the registered base type,
    // which the delivery test checks with its second receiver.
    static void Describe(TypeBuilder<DerivedReceiver>& t) { t.Name("Tests.DerivedReceiver").Base<HostReceiver>(); }
};

struct Bridge : ::testing::Test {
    TestRuntime rt;
    // Members are initialised in the order they are declared, so the runtime must stand above the
    // bridge taken from it, and the bridge above the host.
    HostBridge& bridge = rt.Rt().Get<HostBridge>();
    ScriptedHost& host = *bridge.HostAs<ScriptedHost>();
};

TEST_F(Bridge, CallsAreAnsweredByTheHostAndJournalledWithTheirArguments) {
    host.SetAnswer("isAdReady", true);
    host.SetAnswer("getConfigValue", std::string("12"));
    EXPECT_TRUE(bridge.CallBool(HostRoute::Static, "isAdReady", {std::string("skin")}));
    EXPECT_EQ(bridge.CallString(HostRoute::Static, "getConfigValue", {std::string("hthd")}), "12");
    // Unscripted: the type's default.
    EXPECT_EQ(bridge.CallInt(HostRoute::Activity, "getVideoLimitOpenNum"), 0);
    bridge.CallVoid(HostRoute::Static, "TJCustomEvent",
                    {std::string("self_store"), HostMap{{"weapon", ""}, {"b", "2"}}});
    bridge.CallVoid(HostRoute::Static, "TJEventValue", {std::string("e"), std::monostate{}, 3.5});

    // Unscripted and void calls are journalled as well, which makes five entries for the five
    // calls above.
    ASSERT_EQ(bridge.Journal().Entries().size(), 5u);
    const auto tj = bridge.Journal().Calls("TJCustomEvent");
    ASSERT_EQ(tj.size(), 1u);
    // Compared as text, so the order of the keys is part of the check: "weapon" stays before "b"
    // as it was passed, not sorted. The frame is 0 because no step has run, and a void call has a
    // null answer.
    EXPECT_EQ(tj[0]->ToJson(),
              R"({"frame":0,"time":0.0,"kind":"call","route":"static","method":"TJCustomEvent",)"
              R"("args":["self_store",{"weapon":"","b":"2"}],"result":"void","answer":null,"failed":false})");
    const auto value = nlohmann::json::parse(bridge.Journal().Calls("TJEventValue")[0]->ToJson());
    // A std::monostate argument becomes JSON null and keeps its place in the list.
    EXPECT_EQ(value["args"], nlohmann::json::parse(R"(["e",null,3.5])"));
    const auto num = nlohmann::json::parse(bridge.Journal().Calls("getVideoLimitOpenNum")[0]->ToJson());
    EXPECT_EQ(num["route"], "activity");
    // The journal holds the default that the caller received, so an unscripted int call shows 0
    // and not null.
    EXPECT_EQ(num["answer"], 0);
}

TEST_F(Bridge, AFailedCallOrAnAnswerOfAnotherTypeIsAnErrorAndAnswersTheDefault) {
    // Two ways to fail: the host reports an error for the first method, and answers the second
    // with an int where the caller asks for a string.
    host.Fail("isAdReady", "java.lang.NoSuchMethodError");
    host.SetAnswer("GETEMIAL", 7);
    EXPECT_FALSE(bridge.CallBool(HostRoute::Static, "isAdReady", {std::string("skin")}));
    EXPECT_EQ(bridge.CallString(HostRoute::Activity, "GETEMIAL"), "");
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "HostBridge: the static call 'isAdReady' failed on the scripted host: "
                                                     "java.lang.NoSuchMethodError."));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "HostBridge: the activity call 'GETEMIAL' failed on the scripted host: "
                                                     "it answered a int where a string was expected."));
    const auto calls = bridge.Journal().Calls("GETEMIAL");
    ASSERT_EQ(calls.size(), 1u);
    // The host did answer here, but the wrong type counts as a failure. The entry keeps the
    // default "" instead of the 7; std::get would throw if the int had been kept.
    EXPECT_TRUE(calls[0]->failed);
    EXPECT_EQ(std::get<std::string>(calls[0]->answer), "");
}

TEST_F(Bridge, AMessageIsDeliveredOnALaterFrameToTheFirstActiveObjectOfItsName) {
    // Created first and then switched off, so a search that ignored the active state would pick
    // this object.
    SceneObject* hidden = rt.Create("ADManager");
    hidden->SetActive(false);
    auto* hiddenReceiver = hidden->AddComponent<HostReceiver>();
    SceneObject* parent = rt.Create("Root");
    // A child of Root, so the search has to look below the top-level objects too.
    SceneObject* target = rt.Create("ADManager", &parent->GetTransform());
    auto* first = target->AddComponent<HostReceiver>();
    // A second receiver on the same object: the message goes to both components, not just to the
    // first that takes it.
    auto* second = target->AddComponent<DerivedReceiver>();
    SceneObject* later = rt.Create("ADManager");
    auto* laterReceiver = later->AddComponent<HostReceiver>();

    // Post puts the message in a queue; the next Step delivers it.
    host.Post("ADManager", "Ping", "one");
    EXPECT_TRUE(first->got.empty());  // never inside the post
    EXPECT_EQ(bridge.PendingMessages(), 1u);
    rt.Step();
    EXPECT_EQ(first->got, std::vector<std::string>{"one"});
    EXPECT_EQ(second->got, std::vector<std::string>{"one"});
    EXPECT_TRUE(hiddenReceiver->got.empty());
    // Delivery stops at one object, though this one is active and has the same name.
    EXPECT_TRUE(laterReceiver->got.empty());
    const auto messages = bridge.Journal().Messages("Ping");
    ASSERT_EQ(messages.size(), 1u);
    // Counts components, not objects: one HostReceiver and one DerivedReceiver on the target make
    // 2.
    EXPECT_EQ(messages[0]->receivers, 2);
    EXPECT_EQ(nlohmann::json::parse(messages[0]->ToJson())["payload"], "one");
}

TEST_F(Bridge, AMessagePostedWhileOneIsDeliveredWaitsForTheNextFrame) {
    auto* receiver = rt.Create("CoreManager")->AddComponent<HostReceiver>();
    // Posts from inside the delivery. The test on "first" keeps the second message from posting
    // yet another.
    receiver->onPing = [&](const std::string& p) {
        if (p == "first") host.Post("CoreManager", "Ping", "second");
    };
    host.Post("CoreManager", "Ping", "first");
    rt.Step();
    // If the queue were drained until empty, "second" would already be here after one step.
    EXPECT_EQ(receiver->got, std::vector<std::string>{"first"});
    rt.Step();
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Bridge, AMessageWithoutItsObjectOrWithoutAReceiverIsDroppedWithAWarning) {
    // Has no receiver component, so the two posts below fail for different reasons: no object of
    // that name, and an object where nothing takes the message.
    rt.Create("CoreManager");
    host.Post("ADManager", "Ping", "x");
    host.Post("CoreManager", "Ping", "y");
    rt.Step();
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning,
                                  "HostBridge: the host's message Ping finds no active object 'ADManager'; dropped."));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning,
                                  "HostBridge: no component of 'CoreManager' takes the host's message Ping; dropped."));
    const auto messages = bridge.Journal().Messages("Ping");
    // Dropped messages still get their journal entries, with 0 receivers.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->receivers, 0);
    EXPECT_EQ(messages[1]->receivers, 0);
}

TEST_F(Bridge, TheJournalFileHoldsOneJsonLinePerEntry) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("posefight-host-journal-" + std::to_string(getpid()));
    // Clears what an earlier run may have left. The folder is then absent when SetFile is called,
    // and the call must succeed all the same.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(bridge.Journal().SetFile(dir / "journal.jsonl"));
    bridge.CallVoid(HostRoute::Static, "openAd", {std::string("skin")});
    rt.Create("ADManager")->AddComponent<HostReceiver>();
    host.Post("ADManager", "Ping", R"({"adName":"skin"})");
    rt.Step();
    // Read while the bridge still has its journal open, so the lines must have reached the file by
    // the time the step ends.
    std::ifstream in(dir / "journal.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "openAd");
    EXPECT_EQ(lines[1]["kind"], "message");
    // The payload is itself JSON text but is kept as a string; it is not unpacked into the entry.
    EXPECT_EQ(lines[1]["payload"], R"({"adName":"skin"})");
    std::filesystem::remove_all(dir);

    // No folder can be made under /proc, so opening fails. The earlier file is given up too:
    // File() is empty afterwards.
    EXPECT_FALSE(bridge.Journal().SetFile("/proc/no-such-folder/journal.jsonl"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "the journal is kept in memory only"));
    EXPECT_TRUE(bridge.Journal().File().empty());
}

}  // namespace
}  // namespace engine
