/*
 * Drives the country look-up from its settings to the shared record over real HTTP on the loopback
 * interface, and checks which settings stop it from sending anything. A typical test starts a
 * scripted server, builds the fixture around its address, steps the runtime while the waiter's
 * command runs, then compares the result, the record, the log and the request count. The server
 * comes first because the fixture needs its port. The command reports success whatever becomes of
 * the look-up, so only the record's inited mark tells whether an answer was accepted.
 */
#include "framework/loading/ipapi/IpApiWaiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/ads/AdsTestSupport.h"
#include "framework/commands/ActionCommand.h"
#include "framework/http/LoopbackHttpServer.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/loading/ipapi/DeviceNetwork.h"
#include "framework/FrameworkTestSupport.h"

namespace IpApiTesting {
namespace {

using HttpTesting::CannedReply;
using HttpTesting::LoopbackHttpServer;
using HttpTesting::SeenRequest;
using Korvo::Core::Platform::DeviceNetwork;
using Korvo::Core::Platform::NetworkReachability;
using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Interfaces::IWaiter;
using Korvo::Modules::Core::IpApi::IpApiConfig;
using Korvo::Modules::Core::IpApi::IpApiWaiter;
using Modules::Core::IpApi::Data::GeoData;

// The look-up's bindings as IpApiInstaller makes them, on a device that reports a network.
struct LookupFixture {
    engine::TestRuntime rt;
    std::unique_ptr<engine::Container> owned = framework_test::ProjectChild(rt);
    engine::Container& container = *owned;
    std::shared_ptr<IpApiConfig> config = std::make_shared<IpApiConfig>();

    // The settings are written by field name, so renaming a field of IpApiConfig has to be
    // followed here. The default timeout and number of tries equal those of the class.
    explicit LookupFixture(const std::string& url, int timeout = 3, int tries = 3) {
        AdsTesting::SetField(*config, "geoApi_url", url);
        AdsTesting::SetField(*config, "m_requestTimeout", timeout);
        AdsTesting::SetField(*config, "m_requestTryCount", tries);
        framework_test::Service<DeviceNetwork>(rt).SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindFactory<ActionCommand, ActionCommand::Action>();
        container.BindInstance<IpApiConfig>(config);
        // One shared instance is essential: Geo() must return the very record the waiter fills, or
        // the tests would look at an untouched one.
        container.Bind<GeoData>().AsSingle();
        container.Bind<IWaiter>().To<IpApiWaiter>().AsCached();
    }
    GeoData& Geo() { return *container.Resolve<GeoData>(); }

    /// Runs the waiter's command as the start loader does, letting real time pass; the command's result, or
    /// nothing when it did not complete within the bound.
    std::optional<bool> Run() {
        command = container.Resolve<IWaiter>()->GetWaiter();
        // Attached before Execute so that no completion can be missed. It captures the fixture
        // itself, which therefore has to stay where it is while the command lives.
        command->AddCompleted([this](ICommand&, bool r) { result = r; });
        command->Execute();
        // The bound is in seconds and lies above the slowest run expected here: five tries of 3 s
        // each would take 15 s.
        HttpTesting::StepUntilAnswered(rt, [this] { return result.has_value(); }, 30.0);
        return result;
    }

    // Held as a member so that it outlives Run and a test can drop it early. Being declared after
    // the runtime and the container, it is destroyed before both.
    std::unique_ptr<Korvo::Core::Platform::Commands::AbstractCommand> command;
    std::optional<bool> result;
};

// Each status other than 200 gets the reason "Error". The content type is JSON even when the body
// is HTML, so such an answer is refused for its body and not for its header.
CannedReply Answer(int status, std::string body) {
    CannedReply r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Error";
    r.headers = {{"Content-Type", "application/json"}};
    r.body = std::move(body);
    return r;
}

// How the service behaves, and what the look-up makes of it.
struct ServiceCase {
    const char* name;
    // A function and not a stored reply, so every try gets a freshly built answer.
    std::function<CannedReply()> reply;
    // When false, the look-up is pointed at an unused port while the server keeps running unasked,
    // and the request count is not compared.
    bool listening;
    // Seconds allowed for each single try, not for the whole look-up.
    int timeout;
    // An accepted answer ends the look-up after 1 request; when each try fails, the default of 3
    // tries gives 3.
    int requests;
    bool inited;
    const char* country;
    // Text the log must contain; an empty string means the log is not searched for one.
    const char* logged;
};
void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }

class CountryService : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(CountryService, LookUpEndsWithSuccessWhateverTheAnswer) {
    const ServiceCase& c = GetParam();
    LoopbackHttpServer server([&c](const SeenRequest&) { return c.reply(); });
    ASSERT_NE(server.Port(), 0);
    // Nothing listens on the unused port, so every try fails before any HTTP is exchanged.
    const std::string url = c.listening ? server.Url("/json")
                                        : "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/json";
    LookupFixture f(url, c.timeout);

    const std::optional<bool> result = f.Run();
    // Must be an ASSERT, since reading the value of an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(result.has_value()) << "the waiter never completed";
    EXPECT_TRUE(*result);
    if (c.listening) {
        EXPECT_EQ(server.RequestCount(), c.requests);
    }
    EXPECT_EQ(f.Geo().IsInited(), c.inited);
    EXPECT_EQ(f.Geo().Country(), c.country);
    // Looks at the first character only: an empty text begins with its terminator and skips the
    // search.
    if (*c.logged) {
        EXPECT_TRUE(f.rt.Log().Contains(c.logged)) << c.logged;
    }
    // The answer is outside input: none of it reaches the log but the code.
    for (const char* secret : {"198.51.100.7", "secret-token"}) EXPECT_FALSE(f.rt.Log().Contains(secret)) << secret;
    // Runs over all requests the server saw, so the repeated tries are held to the same method and
    // path as the first.
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, "/json");
    }
}

// The answer would be accepted if it arrived in time. With a delay of 10 s against a timeout of 1
// s, a country still at "none" therefore shows that the timeout ended the try and not the content.
CannedReply Slow() {
    CannedReply r = Answer(200, R"({"cc":"DE"})");
    r.delaySeconds = 10.0;
    return r;
}

// An answer without a code counts as an answer: it marks the record and is not asked for again,
// whereas bad JSON, a bad code, an error status and a timeout each use up all three tries. The 503
// case carries a valid code in its body, which shows that the status is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Modes, CountryService,
    ::testing::Values(
        ServiceCase{"GoodJson", [] { return Answer(200, R"({"ip":"198.51.100.7","cc":"DE"})"); }, true, 3, 1, true, "DE",
                    "Received: DE"},
        ServiceCase{"AnswerWithoutCode", [] { return Answer(200, R"({"ip":"198.51.100.7"})"); }, true, 3, 1, true,
                    "none", "Received: none"},
        ServiceCase{"BadJson", [] { return Answer(200, "<html>secret-token</html>"); }, true, 3, 3, false, "none",
                    "GeoRequest: try 3 of 3 failed: the answer is not valid JSON."},
        ServiceCase{"BadCode", [] { return Answer(200, R"({"cc":"secret-token"})"); }, true, 3, 3, false, "none",
                    "the member \"cc\" is not a two-letter country code"},
        ServiceCase{"ErrorStatus", [] { return Answer(503, R"({"cc":"DE"})"); }, true, 3, 3, false, "none", ""},
        ServiceCase{"SlowTimesOutThreeTimes", Slow, true, 1, 3, false, "none", ""},
        ServiceCase{"NotAtAll", [] { return CannedReply{}; }, false, 3, 0, false, "none", ""}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

TEST(IpApiWaiter, ALaterTrySucceedsAfterAFailedOne) {
    // Atomic, so the count holds even if the server calls the handler on a thread other than the
    // test's.
    std::atomic<int> seen{0};
    LoopbackHttpServer server([&seen](const SeenRequest&) {
        // The first request raises the counter to 1 and gets the 500; the second raises it to 2
        // and gets the code.
        return ++seen == 1 ? Answer(500, "") : Answer(200, R"({"cc":"CN"})");
    });
    LookupFixture f(server.Url("/json"));
    ASSERT_EQ(f.Run(), std::optional<bool>(true));
    // Two and not three: the first accepted answer ends the tries, although the settings allow one
    // more.
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_TRUE(f.Geo().IsInited());
    EXPECT_EQ(f.Geo().Country(), "CN");
    EXPECT_TRUE(f.Geo().InCn());
}

// However few tries the settings give, one request is always made.
struct TryCase {
    int tries;
    // The larger of tries and 1: 0 and -2 both give 1 request, while 5 gives 5, because the server
    // refuses each of them.
    int requests;
};
void PrintTo(const TryCase& c, std::ostream* os) { *os << c.tries << " tries"; }

class TryCount : public ::testing::TestWithParam<TryCase> {};

TEST_P(TryCount, MakesAtLeastOneRequest) {
    LoopbackHttpServer server([](const SeenRequest&) { return Answer(500, ""); });
    LookupFixture f(server.Url("/json"), 3, GetParam().tries);
    ASSERT_EQ(f.Run(), std::optional<bool>(true));
    EXPECT_EQ(server.RequestCount(), GetParam().requests);
    EXPECT_FALSE(f.Geo().IsInited());
}

INSTANTIATE_TEST_SUITE_P(Counts, TryCount,
                         ::testing::Values(TryCase{0, 1}, TryCase{-2, 1}, TryCase{1, 1}, TryCase{2, 2}, TryCase{5, 5}),
                         [](const ::testing::TestParamInfo<TryCase>& info) {
                             const int n = info.param.tries;
                             // A parameter name may hold only letters, digits and underscores, so
                             // the minus sign is spelt out: -2 becomes "Minus2Tries" and 2 becomes
                             // "2Tries".
                             return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n)) + "Tries";
                         });

// Look-ups that never send anything: they complete on the next frame.
struct SkipCase {
    const char* name;
    // Takes the server because its port is known only once the test has started it.
    std::function<std::string(const LoopbackHttpServer&)> url;
    bool network;
    engine::log::Level level;
    // May be just a part of the message, but it must appear at exactly the level given above.
    const char* logged;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkippedLookUp : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkippedLookUp, CompletesAtOnceWithoutARequest) {
    const SkipCase& c = GetParam();
    LoopbackHttpServer server([](const SeenRequest&) { return Answer(200, R"({"cc":"DE"})"); });
    LookupFixture f(c.url(server));
    // The fixture's constructor has already reported a network, so this has to follow it, and it
    // has to come before Execute.
    if (!c.network) framework_test::Service<DeviceNetwork>(f.rt).SetReachability(NetworkReachability::NotReachable);

    // Run is not used here because it steps until the command completes, which would hide whether
    // the result came during Execute, after one step or later.
    f.command = f.container.Resolve<IWaiter>()->GetWaiter();
    f.command->AddCompleted([&f](ICommand&, bool r) { f.result = r; });
    f.command->Execute();
    EXPECT_FALSE(f.result.has_value()) << "a waiter reports on a later frame";
    f.rt.Step();
    EXPECT_EQ(f.result, std::optional<bool>(true));
    EXPECT_TRUE(f.rt.Log().Contains(c.level, c.logged)) << c.logged;
    // The server would answer with a valid code, so a stray request would show here and in the
    // record.
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(f.Geo().IsInited());
    // Covers a request that has been started but has not reached the server yet, which the count
    // above would miss.
    EXPECT_EQ(f.rt.Rt().Get<engine::HttpClient>().InFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkippedLookUp,
    ::testing::Values(
        SkipCase{"NoNetwork", [](const LoopbackHttpServer& s) { return s.Url("/json"); }, false,
                 engine::log::Level::Info, "IpApiWaiter: the device reports no network; the country look-up is skipped."},
        SkipCase{"EmptyAddress", [](const LoopbackHttpServer&) { return std::string(); }, true, engine::log::Level::Info,
                 "IpApiWaiter: no country service address is set; the country look-up is skipped."},
        SkipCase{"PlainHttpToAnOutsideHost", [](const LoopbackHttpServer&) { return std::string("http://example.com/json"); },
                 true, engine::log::Level::Warning, "is not https (plain http is only for a loopback host)"},
        SkipCase{"LoopbackOnlyAsUserName",
                 [](const LoopbackHttpServer& s) {
                     // In a URL the text before the at sign is user information, so the host here
                     // is the part after it. A check of the opening characters alone would take
                     // this address for loopback.
                     return "http://127.0.0.1:" + std::to_string(s.Port()) + "@example.com/json";
                 },
                 true, engine::log::Level::Warning, "is not https (plain http is only for a loopback host)"},
        SkipCase{"NotAnAddress", [](const LoopbackHttpServer&) { return std::string("geo service"); }, true,
                 engine::log::Level::Warning, "is not https (plain http is only for a loopback host)"}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST(IpApiWaiter, AnUnusableTimeoutFallsBackToThreeSeconds) {
    LoopbackHttpServer server([](const SeenRequest&) { return Answer(200, R"({"cc":"FR"})"); });
    // A timeout of 0 does not skip the look-up: it is replaced by 3 s with a warning, and the
    // request is sent as usual.
    LookupFixture f(server.Url("/json"), 0);
    ASSERT_EQ(f.Run(), std::optional<bool>(true));
    EXPECT_TRUE(
        f.rt.Log().Contains(engine::log::Level::Warning, "IpApiWaiter: a request timeout of 0 s is not usable; 3 s is used."));
    EXPECT_EQ(f.Geo().Country(), "FR");
    EXPECT_TRUE(f.Geo().InEu());
}

TEST(IpApiWaiter, AWaiterDestroyedDuringTheLookUpStartsNoFurtherTry) {
    LoopbackHttpServer server([](const SeenRequest&) { return Slow(); });
    // The short timeout keeps the wait below brief; the server's delay of 10 s makes sure the
    // first try is still open at the teardown.
    LookupFixture f(server.Url("/json"), 1);
    f.command = f.container.Resolve<IWaiter>()->GetWaiter();
    f.command->Execute();
    // The teardown must hit a request that is really under way, so the test waits until the server
    // has seen it and stops if that never happens.
    ASSERT_TRUE(HttpTesting::StepUntilAnswered(f.rt, [&] { return server.RequestCount() > 0; }, 10.0));
    f.command.reset();
    f.container.Dispose();  // the waiter and its request go while the first GET is still waiting

    // Past the first try's timeout: its answer arrives and is dropped, and nothing asks again.
    HttpTesting::StepUntilAnswered(f.rt, [] { return false; }, 1.6);
    // The condition above is constantly false, so the stepping runs for its full 1.6 s. That is
    // 0.6 s beyond the timeout, time in which a second try would raise the request count to 2.
    EXPECT_EQ(f.rt.Rt().Get<engine::HttpClient>().InFlight(), 0u);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(IpApiWaiter, RunsFirstAmongTheWaiters) {
    EXPECT_EQ(IpApiWaiter::kOrder, -100);
    // An empty address will do, as the command is never run and only the binding is looked at.
    LookupFixture f("");
    EXPECT_EQ(f.container.Resolve<IWaiter>()->Order(), -100);
    // The registered names are compared letter by letter. That of GeoData starts at "Modules",
    // without the "Korvo" prefix of the other two, in line with its C++ namespace.
    EXPECT_EQ(engine::TypeOf<IpApiWaiter>().FullName(), "Korvo.Modules.Core.IpApi.IpApiWaiter");
    EXPECT_EQ(engine::TypeOf<IpApiConfig>().FullName(), "Korvo.Modules.Core.IpApi.IpApiConfig");
    EXPECT_EQ(engine::TypeOf<GeoData>().FullName(), "Modules.Core.IpApi.Data.GeoData");
    EXPECT_TRUE(engine::TypeOf<IpApiWaiter>().IsA(engine::TypeOf<IWaiter>()));
}

// Reads a plainly constructed object, so it covers the defaults in the class itself and not values
// loaded from a settings asset.
TEST(IpApiConfig, DefaultsAreNoAddressThreeSecondsThreeTries) {
    const IpApiConfig config;
    EXPECT_EQ(config.GeoApiURL(), "");
    EXPECT_EQ(config.RequestTimeout(), 3);
    EXPECT_EQ(config.RequestTryCount(), 3);
}

struct AddressCase {
    const char* name;
    const char* url;
    bool permitted;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class PermittedAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PermittedAddress, IsHttpsOrPlainHttpToLoopback) {
    // The check is static and needs no waiter, container or server, so outside hosts can be listed
    // without anything being sent.
    EXPECT_EQ(IpApiWaiter::IsPermittedAddress(GetParam().url), GetParam().permitted) << GetParam().url;
}

// The scheme is compared without regard to case, and https is accepted for an outside host. Plain
// http needs a loopback name as the entire host: as a user name or as the start of a longer host
// name it does not count. A loopback host does not help another scheme, as the ftp case shows, nor
// an address with no scheme.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PermittedAddress,
    ::testing::Values(AddressCase{"Https", "https://geo.example.org/json", true},
                      AddressCase{"HttpsInCapitals", "HTTPS://geo.example.org/json", true},
                      AddressCase{"HttpToLoopback", "http://127.0.0.1:8080/json", true},
                      AddressCase{"HttpToLocalhost", "http://localhost/json", true},
                      AddressCase{"HttpToIpv6Loopback", "http://[::1]:9000/", true},
                      AddressCase{"HttpOutside", "http://geo.example.org/json", false},
                      AddressCase{"LoopbackAsUserName", "http://127.0.0.1@geo.example.org/", false},
                      AddressCase{"LoopbackAsSubdomain", "http://127.0.0.1.nip.example/", false},
                      AddressCase{"Ftp", "ftp://127.0.0.1/", false}, AddressCase{"Empty", "", false},
                      AddressCase{"NoScheme", "127.0.0.1/json", false}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace IpApiTesting
