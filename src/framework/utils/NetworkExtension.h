#pragma once
// A check that an HTTP GET to an address succeeds, through the project's HTTP client.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace Korvo::Core::Platform {
class HttpGet;
}

namespace Korvo::Core::Utils {

/// Where the connectivity check goes when no address is given (bound in the project container).
class NetworkCheckSettings {
public:

    /// The address checked by default (HTTPS).
    const std::string& DefaultUrl() const { return m_defaultUrl; }
    /// An empty address is refused with a warning.
    void SetDefaultUrl(std::string url);
    /// Seconds before a check gives up (default 10).
    float TimeoutSeconds() const { return m_timeoutSeconds; }
    /// A value of 0 or less is refused with a warning.
    void SetTimeoutSeconds(float seconds);

private:
    std::string m_defaultUrl = "https://example.com";
    float m_timeoutSeconds = 10.0f;
};

/// One asynchronous check; wait for it in a routine with `co_await engine::WaitFor{check}`. Each check keeps
/// its own answer, so overlapping checks never share one.
class ConnectionCheck final : public engine::IAsyncOperation {
public:
    bool IsDone() const override { return m_hasResult; }
    /// The answer once IsDone; false before.
    bool Result() const { return m_result; }

private:
    friend class NetworkExtension;
    bool m_hasResult = false;
    bool m_result = false;
};

class NetworkExtension {
public:
    /// Sends a GET through `http` to `url` (empty: the settings' address, with the settings' timeout).
    /// `callback` gets true exactly when the request completed successfully, false on any error; an absent
    /// callback is not called.
    static void CheckInternetConnection(Platform::HttpGet& http, const NetworkCheckSettings& settings,
                                        std::function<void(bool)> callback, std::string_view url = {});
    /// The same as an operation that becomes done when the answer arrives.
    static std::shared_ptr<ConnectionCheck> CheckInternetConnectionAsync(Platform::HttpGet& http,
                                                                         const NetworkCheckSettings& settings,
                                                                         std::string_view url = {});
};

}  // namespace Korvo::Core::Utils
