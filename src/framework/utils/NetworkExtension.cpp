/*
 * Tests connectivity with one HTTP GET and reports a bool, either through a callback or through an
 * operation a routine can wait for. The asynchronous form wraps the callback form, so both share
 * the same address and timeout rules. The settings setters keep the old value when they refuse a
 * new one.
 */
#include "framework/utils/NetworkExtension.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/platform/HttpGet.h"

namespace Korvo::Core::Utils {

void NetworkCheckSettings::SetDefaultUrl(std::string url) {
    if (url.empty()) {
        engine::log::Warning("NetworkCheckSettings: an empty default address is refused; it stays '" + m_defaultUrl + "'.");
        return;
    }
    m_defaultUrl = std::move(url);
}

void NetworkCheckSettings::SetTimeoutSeconds(float seconds) {
    // The negated comparison also refuses NaN, which a plain seconds <= 0 test would let through.
    if (!(seconds > 0.0f)) {
        engine::log::Warning(engine::Format("NetworkCheckSettings: a timeout of {0} s is refused; it stays {1} s.",
                                            seconds, m_timeoutSeconds));
        return;
    }
    m_timeoutSeconds = seconds;
}

void NetworkExtension::CheckInternetConnection(Platform::HttpGet& http, const NetworkCheckSettings& settings,
                                               std::function<void(bool)> callback, std::string_view url) {
    const std::string address = url.empty() ? settings.DefaultUrl() : std::string(url);
    http.Client().Get(address, settings.TimeoutSeconds(), [callback = std::move(callback)](bool success) {
        if (callback) callback(success);
    });
}

std::shared_ptr<ConnectionCheck> NetworkExtension::CheckInternetConnectionAsync(Platform::HttpGet& http,
                                                                               const NetworkCheckSettings& settings,
                                                                               std::string_view url) {
    // The callback shares ownership, so the check stays valid for the answer even if the caller
    // drops its pointer.
    auto check = std::make_shared<ConnectionCheck>();
    CheckInternetConnection(
        http, settings,
        [check](bool success) {
            // The first answer stands; the result is written before the done flag, so IsDone never
            // precedes it.
            if (check->m_hasResult) return;
            check->m_result = success;
            check->m_hasResult = true;
        },
        url);
    return check;
}

}  // namespace Korvo::Core::Utils
