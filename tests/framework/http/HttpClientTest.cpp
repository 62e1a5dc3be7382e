/*
 * Runs the HTTP client against a server on the loopback address and checks its results, threading
 * and timing. Requests go out through Send, which stores the answer in a Call. Answers are
 * delivered only while frames are stepped, so tests step the runtime before they read a Call.
 * Refused requests end the same way, on a later frame, but without reaching a server. The closing
 * tables check the address parser and the loopback test on their own, with no runtime.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "framework/http/LoopbackHttpServer.h"

namespace HttpTesting {
namespace {

using engine::HttpClient;
using engine::HttpHeaders;
using engine::HttpResponse;
using engine::HttpResult;

/// One GET with its answer, if it came.
struct Call {
    // Empty until the callback has run, so tests make sure that calls has risen before they
    // dereference it.
    std::optional<HttpResponse> response;
    // A count instead of a flag, so that an answer delivered twice shows up as 2.
    int calls = 0;
    std::thread::id thread;
    // Starts at a value that no test expects, so a callback that did not run cannot pass for one
    // in the right stage.
    engine::FrameStage stage = engine::FrameStage::Count;
    std::int64_t frame = 0;
};

// Sends a GET and records the answer together with the thread, stage and frame of its delivery.
// The callback writes through a reference, so call must live until the answer has come or the
// runtime is gone. If an owner is given and dies first, the answer is dropped.
void Send(engine::TestRuntime& rt, const std::string& url, float timeout, Call& call, const HttpHeaders& headers = {},
          const engine::TrackedObject* owner = nullptr) {
    // The callback captures this reference and call by reference. That stays valid after Send
    // returns, because the capture binds to the objects themselves and not to the local names.
    engine::Runtime& runtime = rt.Rt();
    runtime.Get<HttpClient>().Get(
        url, timeout, headers,
        [&call, &runtime](const HttpResponse& r) {
            call.response = r;
            ++call.calls;
            call.thread = std::this_thread::get_id();
            call.stage = runtime.CurrentStage();
            call.frame = runtime.Time().FrameCount();
        },
        owner);
}

TEST(HttpClient, SuccessCarriesStatusBodyAndHeadersFoundInAnyCase) {
    LoopbackHttpServer server([](const SeenRequest& r) {
        CannedReply reply;
        // The second value is padded with blanks on purpose: the lookup below expects plain "42",
        // so the client has to trim header values.
        reply.headers = {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}, {"X-Answer", "  42 "}};
        // Echoing the target lets the body prove that the path and the query string both arrived.
        reply.body = "hello from " + r.target;
        return reply;
    });
    // Without a port there is no server to talk to, so the test ends here instead of failing at
    // every later check.
    ASSERT_NE(server.Port(), 0);
    engine::TestRuntime rt;
    Call call;
    Send(rt, server.Url("/greeting?x=1"), 5.0f, call, {{"X-Token", "t-1"}, {"Accept", "text/plain"}});
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return call.calls > 0; }));

    const HttpResponse& r = *call.response;
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello from /greeting?x=1");
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.headers.Get("Date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(r.headers.Get("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(r.headers.Get("X-ANSWER"), "42");
    EXPECT_FALSE(r.headers.Has("X-Missing"));
    // A missing header reads as an empty string, so only Has can tell it from a header that is
    // present but empty.
    EXPECT_EQ(r.headers.Get("X-Missing"), "");

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].Header("x-token"), "t-1");
    EXPECT_EQ(seen[0].Header("Accept"), "text/plain");
    EXPECT_EQ(call.calls, 1);
}

// How each kind of server behaviour ends.
struct OutcomeCase {
    const char* name;
    // Plays no part when refused is set, since the request then goes to another port.
    CannedReply reply;
    bool refused;  // nobody listens on the port
    float timeout;
    HttpResult result;
    // 0 where no HTTP answer arrived at all.
    long status;
    std::string body;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class HttpOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(HttpOutcome, EndsAsExpected) {
    const OutcomeCase& c = GetParam();
    // Started in the refused case too, though the request goes elsewhere; its request count then
    // simply stays at 0.
    LoopbackHttpServer server([&c](const SeenRequest&) { return c.reply; });
    ASSERT_NE(server.Port(), 0);
    const std::string url = c.refused
                                ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/x"
                                : server.Url("/x");
    engine::TestRuntime rt;
    Call call;
    Send(rt, url, c.timeout, call);
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return call.calls > 0; }));

    const HttpResponse& r = *call.response;
    EXPECT_EQ(r.result, c.result) << engine::HttpResultName(r.result) << ": " << r.error;
    EXPECT_EQ(r.status, c.status);
    // Error text is present exactly when the result is not a success: the 404 has some, the 301
    // has none.
    EXPECT_EQ(r.error.empty(), c.result == HttpResult::Success) << r.error;
    // Without an answer there is no body to compare, so the body given in those cases is not
    // checked.
    if (c.result != HttpResult::ConnectionError) {
        EXPECT_EQ(r.body, c.body);
    }
    // Redirects are not followed, retries are not made: one request at most reached the server.
    EXPECT_LE(server.RequestCount(), 1);
    EXPECT_EQ(call.calls, 1);
}

CannedReply Reply(int status, std::string reason, std::string body,
                  std::vector<std::pair<std::string, std::string>> headers = {}) {
    CannedReply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

// An ordinary 200 held back for the given seconds, so it depends on the client's timeout whether
// the answer is ever seen.
CannedReply Stalled(double seconds) {
    CannedReply r = Reply(200, "OK", "late");
    r.delaySeconds = seconds;
    return r;
}

// The connection is closed instead of answered, so the other fields keep their defaults.
CannedReply HungUp() {
    CannedReply r;
    r.hangUp = true;
    return r;
}

// A server that answers with 404 or 500 gives a protocol error that keeps its status and body; one
// that does not answer gives a connection error with status 0. The redirect counts as a success
// and shows its own 301, which would be lost if the client followed the Location. The stall of 10
// s is far beyond its timeout of 0.3 s, so a slow machine does not change the outcome.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpOutcome,
    ::testing::Values(
        OutcomeCase{"NotFoundIsAProtocolError", Reply(404, "Not Found", "nothing here"), false, 5.0f,
                    HttpResult::ProtocolError, 404, "nothing here"},
        OutcomeCase{"ServerErrorIsAProtocolError", Reply(500, "Internal Server Error", "oops"), false, 5.0f,
                    HttpResult::ProtocolError, 500, "oops"},
        OutcomeCase{"RedirectIsDeliveredNotFollowed",
                    Reply(301, "Moved Permanently", "", {{"Location", "http://127.0.0.1:1/elsewhere"}}), false, 5.0f,
                    HttpResult::Success, 301, ""},
        OutcomeCase{"NoContentIsASuccess", Reply(204, "No Content", ""), false, 5.0f, HttpResult::Success, 204, ""},
        OutcomeCase{"StallBeyondTheTimeoutIsAConnectionError", Stalled(10.0), false, 0.3f,
                    HttpResult::ConnectionError, 0, ""},
        OutcomeCase{"ClosedWithoutAnswerIsAConnectionError", HungUp(), false, 5.0f, HttpResult::ConnectionError, 0, ""},
        OutcomeCase{"RefusedConnectionIsAConnectionError", CannedReply{}, true, 5.0f, HttpResult::ConnectionError, 0,
                    ""}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST(HttpClient, DeliversOnTheMainThreadInTheStreamsStageOfALaterStep) {
    LoopbackHttpServer server([](const SeenRequest&) { return Reply(200, "OK", "ok"); });
    engine::TestRuntime rt;
    Call call;
    Send(rt, server.Url("/"), 5.0f, call);
    EXPECT_EQ(call.calls, 0);  // never inside Get
    // The request counts as in flight as soon as Get has returned, before any frame is stepped.
    EXPECT_EQ(rt.Rt().Get<HttpClient>().InFlight(), 1u);

    // The answer may be back on the helper thread, but nothing runs until a frame is stepped.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits in real time without stepping, for at most 10 s, so a lost request fails the test
    // instead of hanging it.
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The server has only seen the request at this point; the pause gives its reply time to travel
    // back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(call.calls, 0);

    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return call.calls > 0; }));
    // The transfer runs on a helper thread, but the callback has to run on the thread that steps
    // the frames, so that it can touch game state without locks.
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_EQ(call.stage, engine::FrameStage::Streams);
    EXPECT_EQ(call.response->body, "ok");
    EXPECT_EQ(rt.Rt().Get<HttpClient>().InFlight(), 0u);
    // Three further steps would bring out a second delivery of the same answer.
    rt.Step(3);
    EXPECT_EQ(call.calls, 1);
}

// A request made during a frame, before the delivery stage: neither a refusal nor an answer that is back
// before that stage comes in the same frame.
TEST(HttpClient, AnAnswerComesOnALaterFrameThanItsRequestHoweverFast) {
    LoopbackHttpServer server([](const SeenRequest&) { return Reply(200, "OK", "quick"); });
    engine::TestRuntime rt;
    Call refused, answered;
    // Negative until the hook has sent its requests; later it holds the frame they were sent on.
    std::int64_t requestFrame = -1;
    rt.Rt().AddHook(engine::FrameStage::Update, [&] {
        // The hook runs on every Update, but the requests may go out only once, or the frame
        // comparison below would lose its base.
        if (requestFrame >= 0) return;
        requestFrame = rt.Rt().Time().FrameCount();
        // Refused without any network traffic, so this outcome is known at once and would be the
        // easiest to deliver too early.
        Send(rt, "not an address", 5.0f, refused);
        Send(rt, server.Url("/"), 5.0f, answered);
        // Hold the frame until the answer is back on the helper thread.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Sleeping inside Update holds back the later stages of this frame, so the quick answer is
        // most likely waiting when the delivery stage comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    rt.Step();
    EXPECT_EQ(refused.calls, 0);
    EXPECT_EQ(answered.calls, 0);
    rt.Step();
    EXPECT_EQ(refused.calls, 1);
    // The refusal waits for nothing, so its frame is exact. The real answer depends on the
    // network, so the check further down asks only for a later frame.
    EXPECT_EQ(refused.frame, requestFrame + 1);
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return answered.calls > 0; }));
    EXPECT_GT(answered.frame, requestFrame);
    EXPECT_EQ(answered.response->body, "quick");
}

// An answer for an owner that died while the request was out is dropped; the live owner's comes.
TEST(HttpClient, NoAnswerReachesADestroyedOwner) {
    LoopbackHttpServer server([](const SeenRequest& r) { return Reply(200, "OK", r.target); });
    engine::TestRuntime rt;
    auto* gone = rt.Create("gone");
    auto* kept = rt.Create("kept");
    Call goneAnswer, goneRefusal, keptAnswer;
    Send(rt, server.Url("/gone"), 5.0f, goneAnswer, {}, gone);
    Send(rt, "ftp://127.0.0.1/", 5.0f, goneRefusal, {}, gone);
    Send(rt, server.Url("/kept"), 5.0f, keptAnswer, {}, kept);
    // Destroyed before any frame is stepped, so both the transfer and the refusal are still
    // undelivered at this moment.
    rt.World().Destroy(gone);
    // Waits for the client to run empty rather than for a callback, because dropped answers do not
    // raise any count.
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return rt.Rt().Get<HttpClient>().InFlight() == 0; }));
    EXPECT_EQ(goneAnswer.calls, 0);
    EXPECT_EQ(goneRefusal.calls, 0);
    ASSERT_EQ(keptAnswer.calls, 1);
    EXPECT_EQ(keptAnswer.response->body, "/kept");
    // /gone and /kept reached the server and the ftp request did not. The silence of the first is
    // therefore a dropped answer and not a request that was never sent.
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "only well-formed http and https addresses are accepted"));
}

TEST(HttpClient, ManyRequestsRunSideBySideSoAStalledOneHoldsNoOtherBack) {
    LoopbackHttpServer server([](const SeenRequest& r) {
        if (r.target == "/slow") return Stalled(10.0);
        return Reply(200, "OK", r.target);
    });
    engine::TestRuntime rt;
    Call slow;
    // Sized once and not grown afterwards: each callback holds a reference to its element, and a
    // reallocation would leave those references dangling.
    std::vector<Call> quick(4);
    Send(rt, server.Url("/slow"), 10.0f, slow);
    for (std::size_t i = 0; i < quick.size(); ++i) Send(rt, server.Url("/q" + std::to_string(i)), 5.0f, quick[i]);
    ASSERT_TRUE(StepUntilAnswered(rt, [&] {
        for (const auto& q : quick)
            if (q.calls == 0) return false;
        return true;
    }));
    for (std::size_t i = 0; i < quick.size(); ++i) EXPECT_EQ(quick[i].response->body, "/q" + std::to_string(i));
    // Four answers are in while the stalled request, sent first, is still open; a client working
    // through a queue would have kept them waiting behind it.
    EXPECT_EQ(slow.calls, 0);
    server.Stop();  // the stalled reply now comes at once
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return slow.calls > 0; }));
}

TEST(HttpClient, TearDownWithRequestsInFlightDropsTheirResults) {
    LoopbackHttpServer server([](const SeenRequest&) { return Stalled(30.0); });
    // Lives outside the block, so it outlasts the runtime; a callback run during tear-down would
    // show up in its count.
    Call call;
    {
        engine::TestRuntime rt;
        Send(rt, server.Url("/a"), 30.0f, call);
        Send(rt, server.Url("/b"), 30.0f, call);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Goes on until the server has seen both requests, so the tear-down really meets running
        // transfers and not queued ones. The time limit keeps a lost request from hanging the
        // test.
        while (server.RequestCount() < 2 && std::chrono::steady_clock::now() < end) {
            rt.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(rt.Rt().Get<HttpClient>().InFlight(), 2u);
    }  // the runtime goes with both transfers running: the worker is stopped and joined here
    EXPECT_EQ(call.calls, 0);
}

TEST(HttpClient, ABodyOverTheLimitIsADataProcessingError) {
    // One byte more than the limit is the smallest body that has to be turned down.
    LoopbackHttpServer server(
        [](const SeenRequest&) { return Reply(200, "OK", std::string(HttpClient::kMaxBodyBytes + 1, 'x')); });
    engine::TestRuntime rt;
    Call call;
    // A generous timeout, so that the transfer of a large body ends on its size and not on the
    // clock.
    Send(rt, server.Url("/big"), 20.0f, call);
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return call.calls > 0; }));
    EXPECT_EQ(call.response->result, HttpResult::DataProcessingError);
    EXPECT_FALSE(call.response->error.empty());
}

TEST(HttpClient, AnUnusableTimeoutFallsBackToTheDefaultWithAWarning) {
    LoopbackHttpServer server([](const SeenRequest&) { return Reply(200, "OK", "fine"); });
    engine::TestRuntime rt;
    Call call;
    // A timeout of 0 does not refuse the request: it is sent with the default timeout and
    // succeeds, and only the warning tells the caller.
    Send(rt, server.Url("/"), 0.0f, call);
    ASSERT_TRUE(StepUntilAnswered(rt, [&] { return call.calls > 0; }));
    EXPECT_EQ(call.response->result, HttpResult::Success);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "HttpClient: a timeout of 0 s is not usable"));
}

// Requests the client refuses before anything goes on the wire.
struct RefusalCase {
    const char* name;
    std::string url;
    HttpHeaders headers;
    // A part of the warning is enough; it tells a bad address from a bad header and names the
    // header at fault.
    const char* warning;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class HttpRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HttpRefusal, EndsAsAConnectionErrorOnALaterFrame) {
    const RefusalCase& c = GetParam();
    engine::TestRuntime rt;
    Call call;
    Send(rt, c.url, 5.0f, call, c.headers);
    EXPECT_EQ(call.calls, 0);
    // The warning is logged inside the call itself, while the callback still waits for the next
    // frame.
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, c.warning));
    // A single step is enough because no transfer is involved; the tests with a real server have
    // to step until the answer comes.
    rt.Step();
    ASSERT_EQ(call.calls, 1);
    EXPECT_EQ(call.response->result, HttpResult::ConnectionError);
    EXPECT_EQ(call.response->status, 0);
    EXPECT_FALSE(call.response->error.empty());
}

// The two header cases use a well-formed address, so only the header can be the reason for the
// refusal. A line break in a value would end that header and begin another one, here "Injected:
// 1", and a colon in a name would move the point where the name ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRefusal,
    ::testing::Values(
        RefusalCase{"Empty", "", {}, "only well-formed http and https addresses are accepted"},
        RefusalCase{"NoScheme", "not an address", {}, "only well-formed http and https addresses are accepted"},
        RefusalCase{"File", "file:///etc/passwd", {}, "only well-formed http and https addresses are accepted"},
        RefusalCase{"Ftp", "ftp://127.0.0.1/x", {}, "only well-formed http and https addresses are accepted"},
        RefusalCase{"HeaderValueWithLineBreak", "http://127.0.0.1:1/", {{"X-Bad", "a\r\nInjected: 1"}},
                    "the request header 'X-Bad' is malformed"},
        RefusalCase{"HeaderNameWithColon", "http://127.0.0.1:1/", {{"X:Bad", "a"}},
                    "the request header 'X:Bad' is malformed"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Addresses as the transport reads them.
struct UrlCase {
    const char* name;
    const char* url;
    // When false, parsing must give no result, and the fields after this one are not compared.
    bool valid;
    const char* scheme;
    const char* host;
    int port;
    bool loopback;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class HttpUrlParse : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HttpUrlParse, GivesSchemeHostPortAndLoopback) {
    const UrlCase& c = GetParam();
    const auto parts = engine::ParseHttpUrl(c.url);
    // An assertion and not an expectation: going on with a missing result would dereference an
    // empty optional.
    ASSERT_EQ(parts.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->port, c.port);
    // Asks about the host just parsed, not the one in the table, so the two functions are checked
    // in the combination in which they are meant to work.
    EXPECT_EQ(engine::IsLoopbackHost(parts->host), c.loopback);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpUrlParse,
    ::testing::Values(UrlCase{"Https", "https://geo.example.org/json", true, "https", "geo.example.org", 443, false},
                      UrlCase{"UpperCaseScheme", "HTTPS://geo.example.org", true, "https", "geo.example.org", 443, false},
                      UrlCase{"LoopbackWithPort", "http://127.0.0.1:8080/x", true, "http", "127.0.0.1", 8080, true},
                      UrlCase{"OtherLoopback", "http://127.9.8.7/", true, "http", "127.9.8.7", 80, true},
                      UrlCase{"Localhost", "http://LocalHost:81/", true, "http", "LocalHost", 81, true},
                      UrlCase{"Ipv6Loopback", "http://[::1]:82/", true, "http", "[::1]", 82, true},
                      UrlCase{"UserInfoIsNotTheHost", "http://127.0.0.1@example.com/", true, "http", "example.com", 80,
                              false},
                      UrlCase{"LookAlikeHost", "http://127.0.0.1.example.com/", true, "http", "127.0.0.1.example.com",
                              80, false},
                      UrlCase{"PrivateAddress", "http://10.0.0.1/", true, "http", "10.0.0.1", 80, false},
                      UrlCase{"Ftp", "ftp://127.0.0.1/", false, "", "", 0, false},
                      UrlCase{"Garbage", "::::", false, "", "", 0, false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST(HttpClient, LoopbackHostTable) {
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.255.255.255", "::1", "[::1]"})
        EXPECT_TRUE(engine::IsLoopbackHost(host)) << host;
    // Near misses: an address needs exactly four decimal parts from 0 to 255. So 127.0.0 is too
    // short, 127.0.0.1.2 too long, 256 too large, 127..0.1 has an empty part and 0x7f is not
    // decimal. A name has to match as a whole, which rules out localhost.evil.
    for (const char* host : {"", "128.0.0.1", "127.0.0", "127.0.0.1.2", "127.0.0.256", "127..0.1", "localhost.evil",
                             "0x7f.0.0.1", "::2", "example.com"})
        EXPECT_FALSE(engine::IsLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace HttpTesting
