// The system browser through the host: only an http or https address is handed over.
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/HostBridge.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

struct UrlCase {
    const char* name;
    const char* url;
    bool opens;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a runtime of its own, so the journal holds calls from that one address only.
class BrowserUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BrowserUrls, OnlyWebAddressesReachTheHost) {
    const UrlCase& c = GetParam();
    TestRuntime rt;
    if (!c.opens) rt.ExpectError("is not an http or https address; nothing is opened");
    HostBridge& host = rt.Rt().Get<HostBridge>();
    EXPECT_EQ(OpenURL(host, c.url), c.opens);
    const auto calls = host.Journal().Calls("openURL");
    // A refused address must leave no journal entry, not even a failed one. The assertion also
    // keeps front() below off an empty list.
    ASSERT_EQ(calls.size(), c.opens ? 1u : 0u);
    if (c.opens) {
        EXPECT_EQ(calls.front()->call.route, HostRoute::Activity);
        EXPECT_EQ(*calls.front()->call.Arg<std::string>(0), c.url);
    }
}

// The refusals cover other schemes, an empty text, a missing host (with and without a path), a
// space inside the host, and a line break even as the very last character.
INSTANTIATE_TEST_SUITE_P(
    Browser, BrowserUrls,
    ::testing::Values(UrlCase{"Https", "https://example.com/support", true}, UrlCase{"Http", "http://example.com", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://example.com/a?b=c", true},
                      UrlCase{"Script", "javascript:alert(1)", false}, UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"AppIntent", "intent://scan/#Intent;end", false}, UrlCase{"Empty", "", false},
                      UrlCase{"NoHost", "https:///path", false}, UrlCase{"Spaces", "https://exa mple.com", false},
                      UrlCase{"ControlCharacter", "https://example.com/\n", false},
                      UrlCase{"SchemeOnly", "https://", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
