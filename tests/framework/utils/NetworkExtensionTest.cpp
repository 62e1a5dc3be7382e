/*
 * Checks the internet connection check in its callback form and its awaitable form. Most tests use
 * Fixture, which puts a FakeHttp behind the HttpGet service: a check leaves a request there, and
 * the test decides when and how it is answered by calling done. One test sends real requests to a
 * loopback server instead, and another covers the settings alone. Requests are stored in the order
 * the checks were made, so an index in the fake's list identifies a check.
 */
#include "framework/utils/NetworkExtension.h"

#include <gtest/gtest.h>

#include "framework/http/LoopbackHttpServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/platform/HttpGet.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::HttpGet;
using Korvo::Core::Platform::IHttpGet;
using Korvo::Core::Utils::ConnectionCheck;
using Korvo::Core::Utils::NetworkCheckSettings;
using Korvo::Core::Utils::NetworkExtension;
using framework_test::Service;

/// Holds every request until the test answers it.
class FakeHttp final : public IHttpGet {
public:
    // The arguments of one Get call, kept so that a test can inspect them and later invoke done
    // with the answer.
    struct Request {
        std::string url;
        float timeout;
        std::function<void(bool)> done;
    };
    void Get(const std::string& url, float timeoutSeconds, std::function<void(bool)> done) override {
        requests.push_back({url, timeoutSeconds, std::move(done)});
    }
    std::vector<Request> requests;
};

// The constructor body runs after both members exist, so the fake is in place before a test can
// make its first check. The http pointer is shared with the service, which lets tests read the
// requests while the service uses the same object.
struct Fixture {
    engine::TestRuntime rt;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    Fixture() { Http().SetClient(http); }
    HttpGet& Http() { return Service<HttpGet>(rt); }
    NetworkCheckSettings& Settings() { return Service<NetworkCheckSettings>(rt); }
};

class ConnectionAnswer : public ::testing::TestWithParam<bool> {};

TEST_P(ConnectionAnswer, CallbackGetsTheRequestsSuccess) {
    Fixture f;
    std::vector<bool> answers;
    NetworkExtension::CheckInternetConnection(f.Http(), f.Settings(), [&](bool ok) { answers.push_back(ok); },
                                              "https://probe.test/");
    ASSERT_EQ(f.http->requests.size(), 1u);
    EXPECT_EQ(f.http->requests[0].url, "https://probe.test/");
    // The request is still unanswered here, so a callback made at once with a guessed result would
    // fail the test.
    EXPECT_TRUE(answers.empty());
    f.http->requests[0].done(GetParam());
    EXPECT_EQ(answers, (std::vector<bool>{GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConnectionAnswer, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Success" : "Failure"); });

TEST(NetworkExtension, DefaultAddressAndTimeoutComeFromTheSettings) {
    Fixture f;
    NetworkExtension::CheckInternetConnection(f.Http(), f.Settings(), nullptr);
    // The first check has already been made with the untouched settings. Changing them now must
    // affect only the second one, so request 0 keeps the 10 second timeout and request 1 gets 3
    // seconds.
    auto& settings = f.Settings();
    settings.SetDefaultUrl("https://status.internal/");
    settings.SetTimeoutSeconds(3.0f);
    NetworkExtension::CheckInternetConnection(f.Http(), f.Settings(), nullptr);
    ASSERT_EQ(f.http->requests.size(), 2u);
    EXPECT_EQ(f.http->requests[0].url.rfind("https://", 0), 0u);  // HTTPS by default
    EXPECT_EQ(f.http->requests[0].timeout, 10.0f);
    EXPECT_EQ(f.http->requests[1].url, "https://status.internal/");
    EXPECT_EQ(f.http->requests[1].timeout, 3.0f);
    f.http->requests[0].done(true);  // an absent callback is not called
}

TEST(NetworkExtension, SettingsRefuseAnEmptyAddressAndANonPositiveTimeout) {
    engine::TestRuntime rt;
    auto& settings = Service<NetworkCheckSettings>(rt);
    const std::string before = settings.DefaultUrl();
    settings.SetDefaultUrl("");
    settings.SetTimeoutSeconds(0.0f);
    EXPECT_EQ(settings.DefaultUrl(), before);
    EXPECT_EQ(settings.TimeoutSeconds(), 10.0f);
    // One warning is expected for each refused setter call, and both old values stay in force.
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Warning), 2u);
}

TEST(NetworkExtension, ChecksGoThroughTheEngineHttpClient) {
    using namespace HttpTesting;
    engine::TestRuntime rt;
    // The handler captures this by reference, so assigning 503 later changes the reply of the same
    // running server. The assignment waits until the first answer has arrived, otherwise the first
    // check could see the wrong status.
    int status = 200;
    LoopbackHttpServer server([&status](const SeenRequest&) {
        CannedReply reply;
        reply.status = status;
        reply.body = "ok";
        return reply;
    });
    std::vector<bool> answers;
    HttpGet& http = Service<HttpGet>(rt);
    const NetworkCheckSettings& settings = Service<NetworkCheckSettings>(rt);
    NetworkExtension::CheckInternetConnection(http, settings, [&](bool ok) { answers.push_back(ok); },
                                              server.Url("/up"));
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return !answers.empty(); }));  // real time: the server answers
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    status = 503;
    auto check = NetworkExtension::CheckInternetConnectionAsync(http, settings, server.Url("/down"));
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return check->IsDone(); }));
    // A 503 is a completed HTTP exchange, yet the check must count it as no connection.
    EXPECT_FALSE(check->Result());
}

TEST(NetworkExtension, OverlappingChecksKeepTheirOwnAnswers) {
    Fixture f;
    auto first = NetworkExtension::CheckInternetConnectionAsync(f.Http(), f.Settings(), "https://a.test/");
    auto second = NetworkExtension::CheckInternetConnectionAsync(f.Http(), f.Settings(), "https://b.test/");
    ASSERT_EQ(f.http->requests.size(), 2u);
    EXPECT_FALSE(first->IsDone());
    // The answers arrive in reverse order and with different values, so state shared between the
    // two checks would show up as a wrong IsDone or Result.
    f.http->requests[1].done(true);
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(second->Result());
    f.http->requests[0].done(false);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Result());
    EXPECT_TRUE(second->Result());
}

class Host final : public engine::Component {};

// The check is taken by value, so the coroutine frame holds its own shared pointer while it is
// suspended. The out vector is only pointed to and must outlive the routine.
engine::Routine AwaitCheck(std::shared_ptr<ConnectionCheck> check, std::vector<bool>* out) {
    co_await engine::WaitFor{check};
    out->push_back(check->Result());
}

TEST(NetworkExtension, AsyncCheckCanBeAwaitedInARoutine) {
    Fixture f;
    auto* host = f.rt.Create()->AddComponent<Host>();
    std::vector<bool> results;
    host->StartRoutine(AwaitCheck(NetworkExtension::CheckInternetConnectionAsync(f.Http(), f.Settings()), &results));
    // Frames passing without an answer must not wake the routine; it waits for the check, not for
    // time.
    f.rt.Step(3);
    EXPECT_TRUE(results.empty());
    f.http->requests[0].done(true);
    // The answer is given between frames, and this step lets the routine go on and store the
    // result.
    f.rt.Step();
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace FrameworkTests
